#pragma once
// The host names behind the short names that searches delivered, so that a file created or
// renamed to a short name read from a listing gets that listing's host name: copying
// "My Report.txt", listed as MYREPO~1.TXT, makes "My Report.txt". Names whose host name is just
// the short name in lower case are not kept; that is what a typed name becomes anyway. The most
// recent deliveries are kept, at least `generation_size` of them.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace files {

class ListedNames {
  public:
    static constexpr size_t generation_size = 8192;

    void record(std::string_view short_name, std::string_view host_name);
    // The host name listed last under a short name, or null.
    const std::string* find(const std::string& short_name) const;
    void clear();

  private:
    std::unordered_map<std::string, std::string> recent_;
    std::unordered_map<std::string, std::string> older_;
};

// The host name a DOS name becomes when nothing was listed under it: the name in lower case,
// each code page byte as its glyph (ÜBER.TXT becomes über.txt).
std::string typed_host_name(std::string_view short_name);

}  // namespace files
