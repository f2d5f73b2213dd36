// Files made by create: written without their name, they take it at a close that finds every
// byte on the host, and until then the name and every listing show what stood there before.
// Each case runs both ways a new file is held: with no name, and under a temporary hidden name
// as on file systems that cannot hold unnamed files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host_tree.h"

namespace files_test {
namespace {

constexpr const char* temporary_prefix = ".trelm-partial-";

struct Road {
    const char* what;
    bool unnamed;
};
constexpr Road roads[] = {{"with no name", true}, {"under a temporary name", false}};

class CreatedFiles : public ::testing::Test {
  protected:
    HostTree tree;
    Disk machine{tree, "D=" + tree.path()};
    files::Files& disk = machine.disk;

    // The host names in the tree but the temporary ones, and whether there was one.
    std::vector<std::string> names(bool* temporary_seen = nullptr) {
        std::vector<std::string> plain;
        for (const std::string& name : tree.names()) {
            if (name.rfind(temporary_prefix, 0) == 0) {
                if (temporary_seen != nullptr) *temporary_seen = true;
            } else {
                plain.push_back(name);
            }
        }
        return plain;
    }

    void write(int handle, const std::string& text) {
        uint16_t done = 0;
        ASSERT_EQ(disk.write(handle, reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<uint16_t>(text.size()), done),
                  files::ok);
        ASSERT_EQ(done, text.size());
    }
};

TEST_F(CreatedFiles, TheNameShowsTheOldFileUntilTheNewOneIsClosedWhole) {
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        disk.set_unnamed_files(road.unnamed);
        tree.file("old.txt", "the old contents");
        ASSERT_EQ(chmod(tree.at("old.txt").c_str(), 0640), 0);
        int replacing = -1;
        int fresh = -1;
        ASSERT_EQ(disk.create("C:\\OLD.TXT", 0, replacing), files::ok);
        ASSERT_EQ(disk.create("C:\\NEW.TXT", 0, fresh), files::ok);
        write(replacing, "new");
        write(fresh, "fresh");

        bool temporary_seen = false;
        EXPECT_EQ(names(&temporary_seen), (std::vector<std::string>{"old.txt"}));
        EXPECT_EQ(temporary_seen, !road.unnamed);
        EXPECT_EQ(tree.read("old.txt"), "the old contents");
        EXPECT_EQ(listed_names(disk, "C:\\*.*", 0x16), (std::vector<std::string>{"OLD.TXT"}));
        EXPECT_EQ(list(disk, "C:\\OLD.TXT", 0).at(0).size, 16u);

        ASSERT_EQ(disk.close(replacing), files::ok);
        ASSERT_EQ(disk.close(fresh), files::ok);
        temporary_seen = false;
        EXPECT_EQ(names(&temporary_seen), (std::vector<std::string>{"new.txt", "old.txt"}));
        EXPECT_FALSE(temporary_seen);
        EXPECT_EQ(tree.read("old.txt"), "new");
        EXPECT_EQ(tree.read("new.txt"), "fresh");
        EXPECT_EQ(tree.mode("old.txt"), 0640u);  // the replaced file's permissions stay
        EXPECT_EQ(listed_names(disk, "C:\\*.*", 0x16),
                  (std::vector<std::string>{"NEW.TXT", "OLD.TXT"}));
        std::remove(tree.at("new.txt").c_str());
    }
}

// A copy given up by deleting its name before the close, and one whose bytes the file-size limit
// refused (the writes report it, or only the close does): the old file stays, and a new name
// holds nothing.
TEST_F(CreatedFiles, AFileGivenUpOrRefusedLeavesWhatStoodUnderItsName) {
    struct Case {
        const char* what;
        bool given_up;       // deleted before the close
        rlim_t limit;        // the file-size limit while it is written; 0 for none
        bool close_refused;  // the close fails
    };
    const Case cases[] = {
        {"given up", true, 0, false},
        {"refused in the first write", false, 300, true},
        {"refused only at the close", false, 2000, true},
    };
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    for (const Road& road : roads) {
        for (const Case& c : cases) {
            for (const char* name : {"OLD.TXT", "NEW.TXT"}) {
                SCOPED_TRACE(std::string(road.what) + ", " + c.what + ", " + name);
                disk.set_unnamed_files(road.unnamed);
                tree.file("old.txt", "the old contents");
                int handle = -1;
                ASSERT_EQ(disk.create(std::string("C:\\") + name, 0, handle), files::ok);
                rlimit small = saved;
                if (c.limit != 0) small.rlim_cur = c.limit;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
                std::string piece(512, 'x');
                for (int i = 0; i < 6; ++i) {
                    uint16_t done = 0;
                    disk.write(handle, reinterpret_cast<const uint8_t*>(piece.data()), 512, done);
                }
                if (c.given_up) {
                    EXPECT_EQ(disk.delete_file(std::string("C:\\") + name), files::ok);
                }
                files::Error closed = disk.close(handle);
                setrlimit(RLIMIT_FSIZE, &saved);
                EXPECT_EQ(closed != files::ok, c.close_refused);
                bool temporary_seen = false;
                EXPECT_EQ(names(&temporary_seen), (std::vector<std::string>{"old.txt"}));
                EXPECT_FALSE(temporary_seen);
                EXPECT_EQ(tree.read("old.txt"), "the old contents");
                EXPECT_EQ(listed_names(disk, "C:\\*.*", 0x16),
                          (std::vector<std::string>{"OLD.TXT"}));
            }
        }
    }
}

// A listing taken while a file stands under its temporary name, its directory read again for
// another program's new file, shows neither, and the temporary name takes no alias number.
TEST_F(CreatedFiles, ATemporaryNameIsNeverListedNorTakesAnAlias) {
    disk.set_unnamed_files(false);
    tree.file("trelm-1 a.txt");
    ASSERT_EQ(listed_names(disk, "C:\\*.*", 0x16), (std::vector<std::string>{"TRELM-~1.TXT"}));
    int handle = -1;
    ASSERT_EQ(disk.create("C:\\NEW.TXT", 0, handle), files::ok);
    tree.file("trelm-2 b.txt");
    EXPECT_EQ(listed_names(disk, "C:\\*.*", 0x16),
              (std::vector<std::string>{"TRELM-~1.TXT", "TRELM-~2.TXT"}));
    ASSERT_EQ(disk.close(handle), files::ok);
    tree.file("trelm-3 c.txt");
    EXPECT_EQ(
        listed_names(disk, "C:\\*.*", 0x16),
        (std::vector<std::string>{"NEW.TXT", "TRELM-~1.TXT", "TRELM-~2.TXT", "TRELM-~3.TXT"}));
}

// The file a handle holds open is not deleted, nor are its attributes changed, by any road: its
// own name, another drive, a hard link, a directory link. Once it is closed, it can be.
TEST_F(CreatedFiles, AnOpenFileIsNeitherDeletedNorChangedByAnyRoad) {
    tree.dir("src");
    tree.file("src/source.txt", "the source");
    ASSERT_EQ(link(tree.at("src/source.txt").c_str(), tree.at("hard.txt").c_str()), 0);
    ASSERT_EQ(symlink("src", tree.at("via").c_str()), 0);
    int source = -1;
    ASSERT_EQ(disk.open("C:\\SRC\\SOURCE.TXT", 0, source), files::ok);
    for (const char* same :
         {"C:\\SRC\\SOURCE.TXT", "D:\\SRC\\SOURCE.TXT", "C:\\HARD.TXT", "C:\\VIA\\SOURCE.TXT"}) {
        EXPECT_EQ(disk.set_attributes(same, files::read_only), files::access_denied) << same;
        EXPECT_EQ(disk.delete_file(same), files::access_denied) << same;
    }
    EXPECT_EQ(tree.read("src/source.txt"), "the source");
    EXPECT_EQ(tree.read("hard.txt"), "the source");
    EXPECT_EQ(tree.mode("src/source.txt") & 0200, 0200u);
    ASSERT_EQ(disk.close(source), files::ok);
    EXPECT_EQ(disk.set_attributes("C:\\HARD.TXT", files::read_only), files::ok);
    EXPECT_EQ(tree.mode("src/source.txt") & 0200, 0u);
}

// Replacing another user's file, root gives the new file that owner and group.
TEST_F(CreatedFiles, AReplacedFileKeepsItsOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        disk.set_unnamed_files(road.unnamed);
        tree.file("theirs.txt", "theirs");
        ASSERT_EQ(chown(tree.at("theirs.txt").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(tree.at("theirs.txt").c_str(), 0604), 0);
        int handle = -1;
        ASSERT_EQ(disk.create("C:\\THEIRS.TXT", 0, handle), files::ok);
        write(handle, "mine");
        ASSERT_EQ(disk.close(handle), files::ok);
        struct stat status {};
        ASSERT_EQ(stat(tree.at("theirs.txt").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
        EXPECT_EQ(status.st_mode & 07777, 0604u);
        EXPECT_EQ(tree.read("theirs.txt"), "mine");
    }
}

}  // namespace
}  // namespace files_test
