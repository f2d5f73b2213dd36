// Short names: host names that are valid 8.3 names show as themselves, all others get aliases
// that are unique, valid, stable while their files exist, and resolve back to their own files.
#include "platform/files/names/short_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host_tree.h"
#include "platform/files/names/dos_names.h"

namespace files_test {
namespace {

// In the code page table below, the alias is written in host glyphs and may be the plain name
// without a number.
struct AliasCase {
    const char* host;
    const char* alias;  // with number 1
};

// alias_stem reduces the host name and make_alias adds the number. My Report.txt loses its space,
// is cut to MYREPO and becomes MYREPO~1.TXT. Leading dots are dropped, the last dot separates the
// extension, which is cut to three characters, and each character that DOS does not allow becomes
// an underscore.
TEST(ShortNames, AliasesFollowTheWindowsCharacterRules) {
    const AliasCase cases[] = {
        {"My Report.txt", "MYREPO~1.TXT"},
        {".bashrc", "BASHRC~1"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"a+b=c[1].txt", "A_B_C_~1.TXT"},
        {"r\xc3\xa9sum\xc3\xa9.doc", "R\x90SUM\x90~1.DOC"},
        {"bad\xff\xfe.bin", "BAD__~1.BIN"},
        {"line\nbreak", "LINE_B~1"},
        {"...", "_~1"},
        {"x.document", "X~1.DOC"},
        {"name.", "NAME~1"},
        {"  spaced  .  c  ", "SPACED~1.C"},
    };
    for (const AliasCase& c : cases) {
        EXPECT_EQ(files::make_alias(files::alias_stem(c.host), 1), c.alias) << c.host;
    }
    // A longer number takes room from the stem so that the base stays within eight characters:
    // five letters remain beside ~12, and one beside ~123456.
    EXPECT_EQ(files::make_alias(files::alias_stem("My Report.txt"), 12), "MYREP~12.TXT");
    EXPECT_EQ(files::make_alias(files::alias_stem("My Report.txt"), 123456), "M~123456.TXT");
}

// Short names by host name, each code page byte shown as its glyph.
std::map<std::string, std::string> shown_short_names(const std::vector<std::string>& hosts) {
    // A null first argument means there is no earlier table to keep aliases from, so numbering
    // starts afresh.
    auto names = files::assign_short_names(nullptr, hosts);
    std::map<std::string, std::string> by_host;
    for (size_t i = 0; i < names->size(); ++i) {
        by_host[std::string((*names)[i].host)] = files::host_spelling((*names)[i].short_name);
    }
    return by_host;
}

// Lengths count characters, not UTF-8 bytes: the accented letter in the crème row takes one of the
// six places, and each of the two CJK characters gives one underscore. Letters with a capital in
// the code page are raised, and those without one stay as they are.
TEST(ShortNames, NonAsciiNamesGoThroughTheCodePageAndOnlyWhatItLacksBecomesUnderscores) {
    const AliasCase cases[] = {
        {"\u00dcberblick 2024.pdf", "\u00dcBERBL~1.PDF"},
        {"caf\u00e9.txt", "CAF\u00c9.TXT"},              // a valid 8.3 name in the code page
        {"\u00d1and\u00fa.txt", "\u00d1AND\u00fa.TXT"},  // ú has no capital in the page
        {"cr\u00e8me br\u00fbl\u00e9e.txt", "CR\u00e8MEB~1.TXT"},
        {"stra\u00dfe.txt", "STRA\u00dfE.TXT"},
        {"\u03c3\u03c6.txt", "\u03a3\u03a6.TXT"},
        {"\u6771\u4eac.txt", "__~1.TXT"},
        {"\U0001F4F7 photo.jpg", "_PHOTO~1.JPG"},
        {"na\u00efve fa\u00e7ade \u20ac.doc", "NA\u00efVEF~1.DOC"},
        {"cafe\u0301.txt", "CAFE_~1.TXT"},  // a combining accent the page lacks
        {"\u2502x.txt", "\u2502X.TXT"},
        {"\xc3\xa9t\xc3.txt", "\u00c9T_~1.TXT"},  // a broken sequence is one underscore
    };
    for (const AliasCase& c : cases) {
        EXPECT_EQ(shown_short_names({c.host})[c.host], c.alias) << c.host;
    }
    // The bytes themselves: Ü is 9Ah and É 90h of the code page.
    auto names = files::assign_short_names(nullptr, {"\u00dcberblick 2024.pdf", "caf\u00e9.txt"});
    // The expected literal is split after the escape because B and E are hex digits and would
    // otherwise be read as part of it.
    EXPECT_EQ(names->find_host("\u00dcberblick 2024.pdf")->short_name,
              "\x9A"
              "BERBL~1.PDF");
    EXPECT_EQ(names->find_host("caf\u00e9.txt")->short_name, "CAF\x90.TXT");
}

// Case twins are judged by the code page's capitals, so é and É count as the same letter in
// different case.
TEST(ShortNames, NonAsciiCaseTwinsLeaveTheUpperCaseOneItsNameAndKeepTheirAliases) {
    EXPECT_EQ(shown_short_names({"caf\u00e9.txt", "CAF\u00c9.TXT"}),
              (std::map<std::string, std::string>{{"CAF\u00c9.TXT", "CAF\u00c9.TXT"},
                                                  {"caf\u00e9.txt", "CAF\u00c9~1.TXT"}}));
    auto names = files::assign_short_names(nullptr, {"caf\u00e9.txt", "CAF\u00c9.TXT"});
    files::remove_host_name(*names, "CAF\u00c9.TXT");
    files::add_host_name(*names, "Caf\u00e9.txt");  // its twin caf\u00e9.txt holds an alias
    EXPECT_EQ(names->find_host("Caf\u00e9.txt")->short_name, "CAF\x90~2.TXT");
    // The fully upper-case spelling may take the plain name back, and the aliases given out
    // meanwhile do not move.
    files::add_host_name(*names, "CAF\u00c9.TXT");
    EXPECT_EQ(names->find_host("CAF\u00c9.TXT")->short_name, "CAF\x90.TXT");
    EXPECT_EQ(names->find_host("caf\u00e9.txt")->short_name, "CAF\x90~1.TXT");
}

TEST(ShortNames, PlainNamesStandAsThemselvesAndOfCaseTwinsTheUpperCaseOne) {
    // LOOKS~1.TXT is a valid 8.3 host name that merely resembles an alias, so it stands as itself.
    // The longer name beside it has the stem LOOKSL and does not collide with it.
    auto names =
        files::assign_short_names(nullptr, {"readme.txt", "README.TXT", "Notes.Md", "LOOKS~1.TXT",
                                            "looks like alias.txt", "a.b", "Todo.txt", "todo.txt"});
    std::map<std::string, std::string> by_host;
    for (size_t i = 0; i < names->size(); ++i)
        by_host[std::string((*names)[i].host)] = (*names)[i].short_name;
    EXPECT_EQ(by_host["README.TXT"], "README.TXT");
    EXPECT_EQ(by_host["readme.txt"], "README~1.TXT");
    EXPECT_EQ(by_host["Todo.txt"], "TODO~1.TXT");  // no twin in upper case: both aliased
    EXPECT_EQ(by_host["todo.txt"], "TODO~2.TXT");
    EXPECT_EQ(by_host["Notes.Md"], "NOTES.MD");
    EXPECT_EQ(by_host["LOOKS~1.TXT"], "LOOKS~1.TXT");
    EXPECT_EQ(by_host["looks like alias.txt"], "LOOKSL~1.TXT");
    EXPECT_EQ(by_host["a.b"], "A.B");
}

// The same twin rule has to hold when names arrive one at a time and not only when a whole
// directory is assigned at once.
TEST(ShortNames, ANewUpperCaseTwinTakesItsOwnNameWhenItIsFree) {
    auto names = files::assign_short_names(nullptr, {"readme.txt", "README.TXT"});
    // readme.txt keeps README~1.TXT after this, so README.TXT is still free when that host name is
    // added again below.
    files::remove_host_name(*names, "README.TXT");
    files::add_host_name(*names, "NOTES.TXT");
    files::add_host_name(*names, "notes.txt");
    files::add_host_name(*names, "README.TXT");
    std::map<std::string, std::string> by_host;
    for (size_t i = 0; i < names->size(); ++i)
        by_host[std::string((*names)[i].host)] = (*names)[i].short_name;
    EXPECT_EQ(by_host["NOTES.TXT"], "NOTES.TXT");
    EXPECT_EQ(by_host["notes.txt"], "NOTES~1.TXT");
    EXPECT_EQ(by_host["README.TXT"], "README.TXT");
    EXPECT_EQ(by_host["readme.txt"], "README~1.TXT");
}

TEST(ShortNames, ANewNameWithATwinAmongTheAliasesIsAliasedToo) {
    // None of these six names is upper case throughout, not even ZETA.txt with its small
    // extension, so each pair gets the numbers 1 and 2 and no plain name is given out.
    auto names = files::assign_short_names(
        nullptr, {"Todo.txt", "todo.txt", "A_1.txt", "a_1.txt", "Zeta.txt", "ZETA.txt"});
    files::remove_host_name(*names, "Todo.txt");
    files::add_host_name(*names, "toDo.txt");
    // Both numbers of this stem are in use, so the third spelling gets A_1~3.TXT. The plain
    // A_1.TXT is unused but still not given to it, because it has twins.
    files::add_host_name(*names, "a_1.TXT");
    // With no twin in the table, an added name that fits 8.3 stands as itself.
    files::add_host_name(*names, "b_2.txt");
    files::add_host_name(*names, "zetA.TXT");
    std::map<std::string, std::string> by_host;
    for (size_t i = 0; i < names->size(); ++i)
        by_host[std::string((*names)[i].host)] = (*names)[i].short_name;
    EXPECT_EQ(by_host["todo.txt"], "TODO~2.TXT");
    EXPECT_EQ(by_host["toDo.txt"], "TODO~1.TXT");
    EXPECT_EQ(by_host["a_1.TXT"], "A_1~3.TXT");
    EXPECT_EQ(by_host["b_2.txt"], "B_2.TXT");
    EXPECT_EQ(by_host["zetA.TXT"], "ZETA~3.TXT");
}

TEST(ShortNames, KeptAliasesStayAndNewNamesTakeTheNextFreeNumbers) {
    auto first = files::assign_short_names(nullptr, {"My Report.txt", "My Results.txt"});
    // The earlier table is passed in, so My Results.txt keeps MYRESU~1.TXT although the list has
    // changed around it. My Report.txt is no longer listed.
    auto second =
        files::assign_short_names(first.get(), {"My Results.txt", "My Rabbit.txt", "MYRESU~1.TXT"});
    std::map<std::string, std::string> by_host;
    for (size_t i = 0; i < second->size(); ++i)
        by_host[std::string((*second)[i].host)] = (*second)[i].short_name;
    EXPECT_EQ(by_host["My Results.txt"], "MYRESU~1.TXT");
    EXPECT_EQ(by_host["My Rabbit.txt"], "MYRABB~1.TXT");
    // A new host name equal to a kept alias may not take it: it gets an alias of its own.
    EXPECT_EQ(by_host["MYRESU~1.TXT"], "MYRESU~2.TXT");
}

// Host names of every awkward kind, drawn from a fixed seed.
std::vector<std::string> generated_names(unsigned seed, int count) {
    // The pieces are meant to collide and to break rules: case variants, text that looks like an
    // alias number, dots and spaces at any position, control characters, bytes that are not UTF-8,
    // and a character the code page lacks.
    const std::vector<std::string> pieces = {
        "readme",
        "README",
        "ReadMe",
        ".hidden",
        " ",
        ".",
        "..",
        "My Report",
        "a",
        "b",
        "~1",
        "~2",
        "+",
        ",",
        "[x]",
        "\xc3\xa9t\xc3\xa9",
        "\xff",
        "\n",
        "\x01",
        "txt",
        "TXT",
        "tar.gz",
        "doc",
        "verylongname",
        "x",
        "LOOKS~1",
        "=",
        ";",
        "\xe2\x82\xac",
        "2024",
        "_",
        "-",
    };
    // The standard fixes the output of this generator for a given seed, and plain remainders are
    // used in place of library distributions, whose results may differ, so a failing seed can be
    // run again.
    std::mt19937 random(seed);
    std::set<std::string> names;
    // The set drops repeated names, so the loop runs until enough different ones exist.
    while (static_cast<int>(names.size()) < count) {
        std::string name;
        int parts = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < parts; ++i) name += pieces[random() % pieces.size()];
        // About one name in nine gets 200 to 255 leading letters, which makes many long names
        // share a stem.
        if (random() % 9 == 0) name = std::string(200 + random() % 56, 'n') + name;
        // Linux allows 255 bytes in a file name. The cut may fall inside a multi-byte character,
        // which is one more awkward name to handle.
        if (name.size() > 255) name.resize(255);
        // The first two always exist as directories, and a slash cannot be part of a file name.
        if (name == "." || name == ".." || name.find('/') != std::string::npos) continue;
        names.insert(name);
    }
    // The names come back sorted, so the position used as a file's size is the same on every run.
    return {names.begin(), names.end()};
}

void make_file(const std::string& path, size_t size) {
    // O_EXCL makes a name that already exists fail here, where it would otherwise silently change
    // the size of an earlier file.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    // A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    close(fd);
}

// Lists a directory and checks what every short name must be; returns short name -> host path.
std::map<std::string, std::string> checked_listing(files::Files& disk, const std::string& dos_dir,
                                                   const std::string& host_dir) {
    std::map<std::string, std::string> resolved;
    // Mask 0x16 also brings in hidden entries, which names with a leading dot become.
    for (const Listed& entry : list(disk, dos_dir + "\\*.*", 0x16)) {
        if (entry.name == "." || entry.name == "..") continue;
        std::string name;
        // A listed name must pass through dos_component unchanged, so a program can type it back
        // exactly as shown.
        EXPECT_TRUE(files::dos_component(entry.name, false, name) && name == entry.name)
            << "not a valid 8.3 name: " << entry.name;
        // Eight characters, a dot and three more make twelve.
        EXPECT_LE(entry.name.size(), 12u);
        EXPECT_TRUE(resolved.find(entry.name) == resolved.end()) << "listed twice: " << entry.name;
        std::string host;
        EXPECT_TRUE(disk.host_path(dos_dir + "\\" + entry.name, host)) << entry.name;
        // The slash is part of the comparison, so a path in a sibling directory whose name merely
        // starts the same does not pass.
        EXPECT_EQ(host.substr(0, host_dir.size() + 1), host_dir + "/");
        // Each file's size is its own number, so the listed entry and the resolved file agree.
        struct stat status {};
        EXPECT_EQ(stat(host.c_str(), &status), 0) << host;
        EXPECT_EQ(entry.size, static_cast<uint64_t>(status.st_size)) << entry.name;
        resolved[entry.name] = host;
    }
    return resolved;
}

TEST(ShortNames, GeneratedNameSetsGetUniqueValidStableShortNames) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        HostTree tree;
        tree.dir("set");
        std::vector<std::string> names = generated_names(seed, 60);
        // Sizes run from 0 to 59, one for each file, and checked_listing relies on them to tell
        // the files apart.
        for (size_t i = 0; i < names.size(); ++i) make_file(tree.at("set/" + names[i]), i);
        Disk machine(tree);
        files::Files& disk = machine.disk;

        std::map<std::string, std::string> first = checked_listing(disk, "C:\\SET", tree.at("set"));
        std::set<std::string> hosts;
        for (const auto& [short_name, host] : first) hosts.insert(host);
        // Short names are already known to be different, so as many host paths as files means that
        // no file is missing and no two names lead to the same one.
        EXPECT_EQ(hosts.size(), names.size()) << "seed " << seed;  // one short name per file

        // Listing again without a change must give the same names for the same files.
        EXPECT_EQ(checked_listing(disk, "C:\\SET", tree.at("set")), first) << "seed " << seed;

        // New names do not move the old ones.
        std::vector<std::string> more = generated_names(seed + 100, 20);
        size_t added = 0;
        for (const std::string& name : more) {
            // The second draw can repeat a name from the first, and make_file would fail on a file
            // that exists.
            if (hosts.count(tree.at("set/" + name)) != 0) continue;
            // Sizes continue after the first set, from 60 on, so they stay unique across both.
            make_file(tree.at("set/" + name), names.size() + added++);
        }
        std::map<std::string, std::string> after = checked_listing(disk, "C:\\SET", tree.at("set"));
        EXPECT_EQ(after.size(), first.size() + added);
        for (const auto& [short_name, host] : first) {
            // A short name that had disappeared would be looked up as an empty path and fail here
            // as well.
            EXPECT_EQ(after[short_name], host) << "seed " << seed << " " << short_name;
        }
    }
}

TEST(ShortNames, CreatingUnderAListedNameKeepsTheListedHostName) {
    HostTree tree;
    tree.dir("from");
    tree.dir("to");
    tree.file("from/My Report.txt", "report");
    tree.file("from/ReadMe.TXT", "readme");
    Disk machine(tree);
    files::Files& disk = machine.disk;
    // This listing has to come before the creates: it shows the short names together with their
    // host names, and a file created later under one of them gets that host name, even in another
    // directory.
    EXPECT_EQ(listed_names(disk, "C:\\FROM\\*.*", 0x16),
              (std::vector<std::string>{".", "..", "MYREPO~1.TXT", "README.TXT"}));
    // The first two names were listed in FROM, so they become My Report.txt and ReadMe.TXT.
    // TYPED.TXT was not listed and becomes lower case.
    for (const char* name : {"MYREPO~1.TXT", "README.TXT", "TYPED.TXT"}) {
        int handle = -1;
        ASSERT_EQ(disk.create(std::string("C:\\TO\\") + name, 0, handle), files::ok) << name;
        disk.close(handle);
    }
    ASSERT_EQ(disk.create_directory("C:\\TO\\NEWDIR"), files::ok);
    EXPECT_TRUE(tree.exists("to/My Report.txt"));
    EXPECT_TRUE(tree.exists("to/ReadMe.TXT"));
    EXPECT_TRUE(tree.exists("to/typed.txt"));
    EXPECT_TRUE(tree.exists("to/newdir"));
    EXPECT_EQ(
        listed_names(disk, "C:\\TO\\*.*", 0x16),
        (std::vector<std::string>{".", "..", "MYREPO~1.TXT", "NEWDIR", "README.TXT", "TYPED.TXT"}));
}

TEST(ShortNames, CodePageNamesTypedInEitherCaseFindTheirHostEntriesAndMakeHostNames) {
    HostTree tree;
    tree.dir("set");
    tree.dir("to");
    tree.file("set/\u00dcberblick 2024.pdf", "report");
    tree.file("set/caf\u00e9.txt", "menu");
    Disk machine(tree);
    files::Files& disk = machine.disk;
    // Bytes above 7Fh sort after the letters, so the name starting with 9Ah comes last.
    EXPECT_EQ(listed_names(disk, "C:\\SET\\*.*", 0x16),
              (std::vector<std::string>{".", "..", "CAF\x90.TXT",
                                        "\x9A"
                                        "BERBL~1.PDF"}));
    // Typed names are raised by the code page's own rules before the lookup: 81h becomes 9Ah and
    // 82h becomes 90h, just as a to z become capitals.
    const std::pair<const char*, const char*> typed[] = {
        {"C:\\SET\\\x9A"
         "BERBL~1.PDF",
         "set/\u00dcberblick 2024.pdf"},
        {"c:\\set\\\x81"
         "berbl~1.pdf",
         "set/\u00dcberblick 2024.pdf"},  // ü upper-cases to Ü
        {"C:\\SET\\CAF\x90.TXT", "set/caf\u00e9.txt"},
        {"c:\\set\\caf\x82.txt", "set/caf\u00e9.txt"},
    };
    for (const auto& [dos, host] : typed) {
        std::string found;
        EXPECT_TRUE(disk.host_path(dos, found)) << host;
        EXPECT_EQ(found, tree.at(host));
    }
    // Patterns are raised in the same way, so a small ü followed by a star finds the name stored
    // with the capital.
    EXPECT_EQ(listed_names(disk, "C:\\SET\\\x81*.*", 0x16),
              (std::vector<std::string>{"\x9A"
                                        "BERBL~1.PDF"}));

    // A name typed, not listed, becomes its glyphs in lower case.
    for (const char* name : {"\x9A"
                             "BER.TXT",
                             "CR\x8AME.TXT"}) {
        int handle = -1;
        // 9Ah has a small form, so the host file starts with ü. 8Ah is already the small è, for
        // which the page has no capital, and it stays as it is in both spellings.
        ASSERT_EQ(disk.create(std::string("C:\\TO\\") + name, 0, handle), files::ok) << name;
        disk.close(handle);
    }
    EXPECT_TRUE(tree.exists("to/\u00fcber.txt"));
    EXPECT_TRUE(tree.exists("to/cr\u00e8me.txt"));
    EXPECT_EQ(listed_names(disk, "C:\\TO\\*.*", 0x16),
              (std::vector<std::string>{".", "..", "CR\x8AME.TXT",
                                        "\x9A"
                                        "BER.TXT"}));
}

TEST(ShortNames, OwnChangesKeepAListedDirectoryRight) {
    HostTree tree;
    tree.dir("from");
    tree.dir("to");
    tree.file("from/My Report.txt", "report");
    tree.file("from/My Results.txt", "results");
    tree.file("to/alpha.txt", "alpha");
    tree.file("to/My Rep.txt", "rep");
    timespec old_times[2] = {{HostTree::fixed_time(), 0}, {HostTree::fixed_time(), 0}};
    // This must follow the creation of the files, because adding an entry updates the directory's
    // time, and it must precede the first listing.
    utimensat(AT_FDCWD, tree.at("to").c_str(), old_times, 0);  // a directory not changed lately
    Disk machine(tree);
    files::Files& disk = machine.disk;
    // The result is not needed. The call is made so that the short names in FROM are known when
    // they are used as targets in TO.
    listed_names(disk, "C:\\FROM\\*.*", 0x16);
    // TO is listed before it is changed, so the final listing shows whether the five changes below
    // were carried into names already assigned.
    EXPECT_EQ(listed_names(disk, "C:\\TO\\*.*", 0x16),
              (std::vector<std::string>{".", "..", "ALPHA.TXT", "MYREP~1.TXT"}));

    int handle = -1;
    ASSERT_EQ(disk.create("C:\\TO\\MYREPO~1.TXT", 0, handle), files::ok);
    disk.close(handle);
    ASSERT_EQ(disk.create_directory("C:\\TO\\NEWDIR"), files::ok);
    ASSERT_EQ(disk.delete_file("C:\\TO\\ALPHA.TXT"), files::ok);
    // A file moved under its listed short name keeps its long host name, as the read of My
    // Results.txt below confirms.
    ASSERT_EQ(disk.rename("C:\\FROM\\MYRESU~1.TXT", "C:\\TO\\MYRESU~1.TXT"), files::ok);
    // REP.TXT was not listed anywhere, so this rename gives up the long host name and the file
    // becomes rep.txt.
    ASSERT_EQ(disk.rename("C:\\TO\\MYREP~1.TXT", "C:\\TO\\REP.TXT"), files::ok);

    const std::vector<std::string> expected = {".",      "..",     "MYREPO~1.TXT", "MYRESU~1.TXT",
                                               "NEWDIR", "REP.TXT"};
    EXPECT_EQ(listed_names(disk, "C:\\TO\\*.*", 0x16), expected);
    EXPECT_EQ(tree.read("to/My Results.txt"), "results");
    EXPECT_EQ(tree.read("to/rep.txt"), "rep");
    EXPECT_TRUE(tree.exists("to/My Report.txt"));
    // A second disk, started after the changes, must list the same names as the one that made
    // them, so they do not depend on what the first disk had kept.
    Disk fresh(tree);
    EXPECT_EQ(listed_names(fresh.disk, "C:\\TO\\*.*", 0x16), expected);
}

}  // namespace
}  // namespace files_test
