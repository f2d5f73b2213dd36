// The short names of large directories of the names cameras, logs and build outputs leave: every
// set is named exactly as it always was, entry for entry and in the same order, so an alias a
// user has seen never changes. Each set is held as a digest of its whole table in the order it is
// listed, beside a few entries written out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/names/short_names.h"

namespace files_test {
namespace {

std::string plain_name(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%07d", i);
    return name;
}

std::string numbered_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "file%06d.txt", i);
    return name;
}

// Camera names 1.337 s apart from 12 April 2023, 10:15:30.123.
std::string camera_name(int i) {
    long long ms = 123 + 1337LL * i;
    time_t when = 1681294530 + static_cast<time_t>(ms / 1000);
    tm parts{};
    gmtime_r(&when, &parts);
    char name[64];
    std::snprintf(name, sizeof name, "IMG_%04d%02d%02d_%02d%02d%02d_%03lld.jpg",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, ms % 1000);
    return name;
}

template <typename Name>
std::vector<std::string> names_of(Name name, int first, int end) {
    std::vector<std::string> names;
    for (int i = first; i < end; ++i) names.push_back(name(i));
    return names;
}

// FNV-1a over every host name and short name in the table's order.
uint64_t digest(const files::Names& names) {
    uint64_t hash = 1469598103934665603ull;
    auto add = [&](std::string_view text, char end) {
        for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = (hash ^ static_cast<unsigned char>(end)) * 1099511628211ull;
    };
    for (size_t i = 0; i < names.size(); ++i) {
        add(names[i].host, '\0');
        add(names[i].short_name, '\n');
    }
    return hash;
}

std::string short_of(const files::Names& names, const std::string& host) {
    std::optional<files::ShortName> entry = names.find_host(host);
    return entry ? std::string(entry->short_name) : "(none)";
}

struct NameSet {
    const char* what;
    std::vector<std::string> hosts;
    uint64_t digest;
};

struct Sample {
    std::string host;
    const char* short_name;
};

// Each set's table as a digest, and a few of its entries as the user sees them.
void expect_named(const files::Names& names, const NameSet& set,
                  const std::vector<Sample>& samples) {
    EXPECT_EQ(names.size(), set.hosts.size()) << set.what;
    EXPECT_EQ(digest(names), set.digest) << set.what;
    for (const Sample& sample : samples) {
        EXPECT_EQ(short_of(names, sample.host), sample.short_name) << set.what;
    }
}

std::vector<std::string> mixed_names() {
    std::vector<std::string> names = names_of(camera_name, 0, 3000);
    for (const std::string& name : names_of(numbered_name, 0, 3000)) names.push_back(name);
    for (const char* name : {"FILE~100.TXT", "file0~12.txt", "IMG_~150.JPG", "IMG~1000.JPG",
                             "readme.txt", "README.TXT", "Readme.Txt", "FILE00~1.TXT"}) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> cut_base_names() {
    std::vector<std::string> names;
    for (int i = 0; i < 1500; ++i) names.push_back("xyzabc-" + std::to_string(i) + ".q");
    for (int i = 0; i < 500; ++i) names.push_back("xyzabd-" + std::to_string(i) + ".q");
    for (const char* base : {"xyzab", "xyza", "xy"}) {
        for (size_t dots = 1; dots < 240; ++dots)
            names.push_back(base + std::string(dots, '.') + "q");
    }
    return names;
}

TEST(NameSetAliases, LargeDirectoriesOfEveryNamingKeepTheirAliases) {
    const NameSet plain{"plain", names_of(plain_name, 0, 3000), 0x508e1644f2969183ull};
    expect_named(*files::assign_short_names(nullptr, plain.hosts), plain,
                 {{"f0000000", "F0000000"}, {"f0002999", "F0002999"}});

    const NameSet camera{"camera", names_of(camera_name, 0, 5000), 0x3efcb19dd4799c99ull};
    expect_named(*files::assign_short_names(nullptr, camera.hosts), camera,
                 {{camera_name(0), "IMG_20~1.JPG"},
                  {camera_name(9), "IMG_2~10.JPG"},
                  {camera_name(99), "IMG_~100.JPG"},
                  {camera_name(999), "IMG~1000.JPG"},
                  {camera_name(4999), "IMG~5000.JPG"}});

    // Of 20,000 numbered names, each ten thousand share a stem, and the stems meet in the
    // aliases whose base their numbers cut short (FILE~100.TXT of FILE00 and FILE01 alike).
    const NameSet numbered{"numbered", names_of(numbered_name, 0, 20000), 0x1d902ab91891159bull};
    expect_named(*files::assign_short_names(nullptr, numbered.hosts), numbered,
                 {{"file000000.txt", "FILE00~1.TXT"},
                  {"file000009.txt", "FILE0~10.TXT"},
                  {"file000010.txt", "FILE0~11.TXT"},
                  {"file000100.txt", "FILE~101.TXT"},
                  {"file001000.txt", "FIL~1001.TXT"},
                  {"file009999.txt", "FI~10000.TXT"},
                  {"file010000.txt", "FILE01~1.TXT"},
                  {"file010099.txt", "FI~10091.TXT"},
                  {"file019999.txt", "FI~19991.TXT"}});

    // Camera and numbered names beside plain names an alias would take, and twins by case.
    const NameSet mixed{"mixed", mixed_names(), 0x5ef197711df6ee69ull};
    expect_named(*files::assign_short_names(nullptr, mixed.hosts), mixed,
                 {{"FILE~100.TXT", "FILE~100.TXT"},
                  {"file0~12.txt", "FILE0~12.TXT"},
                  {"file000099.txt", "FILE~103.TXT"},
                  {"file000100.txt", "FILE~104.TXT"},
                  {"IMG_~150.JPG", "IMG_~150.JPG"},
                  {"readme.txt", "README~2.TXT"},
                  {"README.TXT", "README.TXT"},
                  {"Readme.Txt", "README~1.TXT"},
                  {"FILE00~1.TXT", "FILE00~1.TXT"},
                  {"file000000.txt", "FILE00~2.TXT"}});

    // Stems whose bases are cut at different widths as their numbers grow, so that they meet:
    // XYZABC and XYZABD in XYZAB~10, with XYZA in XYZA~100. The dots and the tail past six
    // characters leave a stem as it is; xyzabc-0.q to xyzabc-9.q are plain names.
    const NameSet cut_bases{"cut bases", cut_base_names(), 0x9ef41005a0e6d4f4ull};
    expect_named(*files::assign_short_names(nullptr, cut_bases.hosts), cut_bases,
                 {{"xyzabc-0.q", "XYZABC-0.Q"},
                  {"xyzabc-99.q", "XYZ~1848.Q"},
                  {"xyzabd-0.q", "XYZABD-0.Q"},
                  {"xyzabd-9.q", "XYZABD-9.Q"},
                  {"xyzab.q", "XYZAB.Q"},
                  {"xyza.q", "XYZA.Q"},
                  {"xyza...q", "XYZA~237.Q"},
                  {"xy.....q", "XY~235.Q"},
                  {"xyzabc-1499.q", "XYZA~923.Q"}});
}

TEST(NameSetAliases, AReadingAgainKeepsTheAliasesAndNumbersNewNamesAfterThem) {
    std::vector<std::string> before = names_of(numbered_name, 0, 3000);
    for (const std::string& name : names_of(camera_name, 0, 2000)) before.push_back(name);
    auto first = files::assign_short_names(nullptr, before);

    std::vector<std::string> after;
    for (size_t i = 0; i < before.size(); ++i) {
        if (i % 7 != 3) after.push_back(before[i]);
    }
    for (const std::string& name : names_of(numbered_name, 3000, 4500)) after.push_back(name);
    for (const std::string& name : names_of(camera_name, 2000, 2600)) after.push_back(name);
    after.push_back("FILE~100.TXT");
    const NameSet again{"again", after, 0xe65b04f4dd6c5596ull};
    expect_named(*files::assign_short_names(first.get(), again.hosts), again,
                 {{"file000000.txt", "FILE00~1.TXT"},
                  {"file000100.txt", "FILE~101.TXT"},
                  {"file003000.txt", "FILE00~4.TXT"},
                  {"file004499.txt", "FIL~4071.TXT"},
                  {"FILE~100.TXT", "FILE~1~1.TXT"},
                  {camera_name(1999), "IMG~2000.JPG"},
                  {camera_name(2599), "IMG~2315.JPG"}});
}

}  // namespace
}  // namespace files_test
