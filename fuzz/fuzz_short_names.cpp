// Short names for any set of host names, and for the same directory read again with names
// gone and new: every host name gets one valid 8.3 name, no two the same, kept ones unchanged.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/files/names/dos_names.h"
#include "platform/files/names/short_names.h"

namespace {

// Checks one table against the host names it should hold, looking each entry up in both
// directions. The map it returns lets the caller compare two readings of a directory.
std::map<std::string, std::string> checked(const files::Names& names,
                                           const std::set<std::string>& hosts) {
    std::map<std::string, std::string> by_host;
    std::set<std::string> shorts;
    for (size_t i = 0; i < names.size(); ++i) {
        files::ShortName entry = names[i];
        std::string short_name(entry.short_name);
        std::string read;
        // Reading the short name as a DOS component must give back the same text, so a name that
        // is valid but would be altered by the reading fails too.
        fuzz::check(files::dos_component(short_name, false, read) && read == short_name,
                    "a short name is a valid upper-case 8.3 name");
        fuzz::check(shorts.insert(short_name).second, "short names are unique");
        fuzz::check(by_host.emplace(entry.host, short_name).second, "one name per host");
        std::optional<files::ShortName> found = names.find_short(short_name);
        fuzz::check(found && found->host == entry.host, "a short name finds its entry");
        found = names.find_host(entry.host);
        fuzz::check(found && found->short_name == short_name, "a host name finds its entry");
    }
    // Together with the check for one name per host, equal counts mean that nothing was dropped or
    // added.
    fuzz::check(by_host.size() == hosts.size(), "every host name has a short name");
    return by_host;
}

}  // namespace

// Takes two sets of names from the input and tries three things: a first reading, a second reading
// that starts from the first table, and single additions and removals on that first table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::set<std::string> first, second;
    bool later = false;
    for (const std::string& name : fuzz::pieces(data, size, '/', 512)) {
        // A piece holding just a newline sends the names after it to the second set: "a/\n/b"
        // gives a first set of a and a second of b.
        if (name == "\n") {
            later = true;
            continue;
        }
        // No directory entry can have these names, apart from the dot entries, which are not files
        // of their own.
        if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
            continue;
        (later ? second : first).insert(name);
    }
    auto names = files::assign_short_names(nullptr, {first.begin(), first.end()});
    std::map<std::string, std::string> before = checked(*names, first);

    std::set<std::string> again = second;
    for (const std::string& kept : first) {
        // The length decides which old names survive, so the input controls it: "ab" stays and
        // "abc" goes, unless the second set has it as well.
        if (kept.size() % 2 == 0) again.insert(kept);
    }
    auto reread = files::assign_short_names(names.get(), {again.begin(), again.end()});
    std::map<std::string, std::string> after = checked(*reread, again);
    for (const auto& [host, short_name] : after) {
        auto was = before.find(host);
        // A file still present must keep its short name, or a DOS path already in use would come
        // to mean another file.
        if (was != before.end()) fuzz::check(was->second == short_name, "kept names stay put");
    }

    // Names already in the first set are added again here, which must not give them a second
    // entry.
    for (const std::string& added : second) files::add_host_name(*names, added);
    std::set<std::string> all = first;
    all.insert(second.begin(), second.end());
    checked(*names, all);
    std::set<std::string> left;
    for (const std::string& name : second) {
        // Every first name is removed below, even one that the second set shares, so only names
        // new in the second set remain.
        if (!first.count(name)) left.insert(name);
    }
    for (const std::string& gone : first) files::remove_host_name(*names, gone);
    checked(*names, left);
    return 0;
}
