// Entry lines of real host files: attributes from the host and sizes past 4 GiB.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>

#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::TestMachine;

TEST(EntryLines, HiddenSystemReadOnlyFileShowsItsLetters) {
    TestMachine m;
    m.dir.write_file("BOOT.SYS", "x");
    std::string path = m.dir.at("BOOT.SYS");
    // The value sets the DOS bits for hidden (02h), system (04h) and archive (20h) but not
    // read-only (01h), so the R expected on screen has to come from the chmod below.
    const char stored[] = "0x26";
    if (setxattr(path.c_str(), "user.DOSATTRIB", stored, sizeof stored - 1, 0) != 0) {
        GTEST_SKIP() << "the temporary file system keeps no user extended attributes";
    }
    chmod(path.c_str(), 0444);
    m.run({check([&] { EXPECT_EQ(m.text(2, 3, 37), "BOOT     SYS     4K 050389 14:30SHR"); }),
           keys({"Q"})});
}

TEST(EntryLines, FiveGibibyteSparseFileShowsMegabytesInTheSameColumns) {
    TestMachine m;
    m.dir.write_file("DISK.IMG", "");
    // Extending the file allocates no data blocks, so the test needs no 5 GiB of room. The LL
    // keeps the product from overflowing an int.
    ASSERT_EQ(truncate(m.dir.at("DISK.IMG").c_str(), 5LL * 1024 * 1024 * 1024), 0);
    m.dir.write_file("SMALL.TXT", "s");
    m.run({check([&] {
               // 5 * 1024 gives 5120M. truncate sets the modification time to now, so the date and
               // time columns are compared with themselves and left untested.
               EXPECT_EQ(m.text(2, 3, 37), "DISK     IMG  5120M " + m.text(2, 23, 37));
               EXPECT_EQ(m.text(3, 3, 22), "SMALL    TXT     4K ");
               // The directory figure, 5242884K, shows in megabytes rounded up.
               EXPECT_EQ(m.text(22, 1, 16), "dir. size: 5121M");
           }),
           keys({"Q"})});
}

TEST(EntryLines, FifosAndLinksAreListedWithoutHanging) {
    TestMachine m;
    m.dir.write_file("PLAIN.TXT", "p");
    // Opening a FIFO to read blocks until a writer comes, and none does here, so a listing that
    // opened its entries would hang.
    ASSERT_EQ(mkfifo(m.dir.at("PIPE").c_str(), 0644), 0);
    ASSERT_EQ(symlink("nowhere", m.dir.at("DANGLING").c_str()), 0);
    m.run({check([&] {
               std::string screen = m.dump();
               EXPECT_NE(screen.find("PIPE"), std::string::npos);
               EXPECT_NE(screen.find("PLAIN    TXT"), std::string::npos);
           }),
           keys({"Q"})});
}

}  // namespace
