// A window whose re-read left it empty: the commands that need an entry do nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::cursor_on;
using support::entry_line;
using support::keys;
using support::TempDir;
using support::TestMachine;
using support::title_of;

TEST(EmptyList, CommandsOnAWindowLeftEmptyDoNothing) {
    TempDir d;
    d.write_file("ONLY.TXT", "o");
    TestMachine m({.drives = "D=" + d.path()});
    m.dir.write_file("FILE.TXT", "f");
    m.run({keys({"F6", "d:\\", "Enter", "Left"}), check([&] {
               ASSERT_EQ(title_of(m, 2), "D:");
               std::remove(d.at("ONLY.TXT").c_str());
           }),
           // F10 on C: reads both windows again; D:\ is now empty.
           keys({"F10", "made", "Enter", "Right"}), check([&] {
               EXPECT_EQ(entry_line(m, 2, 0), std::string(35, ' '));
               EXPECT_TRUE(cursor_on(m, 2, 0));
           }),
           keys({"F9", "F3", "F4", "F7", "S-F7", "Down", "End", "C-End", "PgDn", "l", "r"}),
           check([&] {
               EXPECT_EQ(title_of(m, 2), "D:");
               EXPECT_EQ(title_of(m, 1), "C:");
               EXPECT_EQ(entry_line(m, 2, 0), std::string(35, ' '));
               EXPECT_TRUE(cursor_on(m, 2, 0));
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

}  // namespace
