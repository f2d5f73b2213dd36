// Load and execute hands the platform's exec service the program, the tail, the environment
// block and the DOS current directory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dos/segment.h"
#include "dos/services.h"
#include "support/test_machine.h"

namespace {

constexpr uint16_t block_offset = 0x3000;
// The literal's own terminating NUL follows the one written after the last entry, and together
// they end the block. sizeof counts both, so the copies below carry the whole block.
constexpr char block[] = "COMSPEC=C:\\BIN\\SH\0PATH=C:\\BIN;C:\\WORK\0";  // and a final NUL

TEST(LoadAndExecute, TheChildGetsProgramTailEnvironmentAndDirectory) {
    support::TestMachine machine;
    machine.dir.make_dir("work");
    std::memcpy(dos::segment_at(block_offset), block, sizeof block);
    ASSERT_TRUE(dos::dos_change_directory("C:\\WORK"));

    EXPECT_TRUE(dos::dos_load_and_execute("C:\\BIN\\SH", "/C dir a.txt", block_offset));
    ASSERT_EQ(machine.exec.requests.size(), 1u);
    const exec::ExecRequest& request = machine.exec.requests[0];
    EXPECT_EQ(request.program, "C:\\BIN\\SH");
    EXPECT_EQ(request.command_tail, "/C dir a.txt");
    // Both strings are built with explicit lengths; built from a plain pointer, the expected one
    // would stop at the first NUL, after COMSPEC.
    EXPECT_EQ(std::string(request.environment.begin(), request.environment.end()),
              std::string(block, sizeof block));
    EXPECT_EQ(request.directory, "C:\\WORK");
    EXPECT_EQ(request.host_directory, machine.dir.at("work"));
}

TEST(LoadAndExecute, AChildThatCannotBeLoadedIsAFailure) {
    support::TestMachine machine;
    std::memcpy(dos::segment_at(block_offset), block, sizeof block);
    // A nonzero result from the exec service must come back as false. The request is still
    // recorded, and with no directory change before it, its directory is the root of C:.
    machine.exec.result = 2;
    EXPECT_FALSE(dos::dos_load_and_execute("C:\\NONE.EXE", "", block_offset));
    ASSERT_EQ(machine.exec.requests.size(), 1u);
    EXPECT_EQ(machine.exec.requests[0].directory, "C:\\");
}

}  // namespace
