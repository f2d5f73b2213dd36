// Host names outside ASCII through the code page: the window lists them by their code page
// glyphs, and a copy of one takes its host name along.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::entry_name;
using support::keys;
using support::TestMachine;

// trelm starts in C:\SRC; the right window then shows C:\DST and the left one is current again.
void code_page_tree(TestMachine& m) {
    m.dir.write_file("SRC/\u00dcberblick 2024.pdf", "overview");
    m.dir.write_file("SRC/caf\u00e9.txt", "menu");
    m.dir.write_file("SRC/\u00d1and\u00fa.txt", "bird");
    m.dir.write_file("SRC/\u6771\u4eac.txt", "city");
    m.dir.make_dir("DST");
}

TEST(CodePageNames, AreListedByTheirGlyphsAndACopyKeepsTheHostName) {
    TestMachine m({.start_subdir = "SRC"});
    code_page_tree(m);
    m.run({keys({"F6", "\\DST", "Enter", "Left"}), check([&] {
               EXPECT_EQ(entry_name(m, 1, 0), ".           ") << m.dump();
               EXPECT_EQ(entry_name(m, 1, 1), "..          ");
               EXPECT_EQ(entry_name(m, 1, 2), "CAF\u00c9     TXT");
               EXPECT_EQ(entry_name(m, 1, 3), "__~1     TXT");
               EXPECT_EQ(entry_name(m, 1, 4), "\u00dcBERBL~1 PDF");
               EXPECT_EQ(entry_name(m, 1, 5), "\u00d1AND\u00fa    TXT");
           }),
           keys({"Down", "Down", "Down", "Down", "C", "C", "y"}),
           check([&] { EXPECT_EQ(entry_name(m, 2, 2), "\u00dcBERBL~1 PDF") << m.dump(); }),
           keys({"Q"})});
    EXPECT_EQ(m.dir.read_file("DST/\u00dcberblick 2024.pdf"), "overview");
    EXPECT_EQ(m.dir.read_file("SRC/\u00dcberblick 2024.pdf"), "overview");
}

}  // namespace
