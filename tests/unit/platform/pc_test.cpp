/*
 * Checks the emulated PC's start-up state: the DOS command tail, the top of memory in the program
 * prefix, the critical error handler, the memory setting and the limit on growing a memory block.
 */
#include "platform/pc/pc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte 0 holds the length and the text starts at byte 1. The closing carriage return is not
// counted, so it stands at index 1 + length.
std::string tail_text(const std::array<uint8_t, 128>& tail) {
    return std::string(reinterpret_cast<const char*>(&tail[1]), tail[0]);
}

TEST(CommandTail, JoinsArgumentsAfterABlankAndEndsWithCarriageReturn) {
    std::array<uint8_t, 128> tail = pc::make_command_tail({"/m", "/ec:\\tools\\ed.exe"});
    EXPECT_EQ(tail_text(tail), " /m /ec:\\tools\\ed.exe");
    EXPECT_EQ(tail[1 + tail[0]], '\r');
}

TEST(CommandTail, EmptyWithoutArguments) {
    std::array<uint8_t, 128> tail = pc::make_command_tail({});
    EXPECT_EQ(tail[0], 0);
    EXPECT_EQ(tail[1], '\r');
}

TEST(CommandTail, IsCutAt126Characters) {
    std::array<uint8_t, 128> tail = pc::make_command_tail({std::string(200, 'x')});
    // Of 128 bytes, one is the length and one the carriage return, which leaves 126; the leading
    // blank takes one more, so 125 of the 200 letters survive.
    EXPECT_EQ(tail[0], 126);
    EXPECT_EQ(tail[127], '\r');
    EXPECT_EQ(tail_text(tail), " " + std::string(125, 'x'));
}

TEST(EmulatedPc, PrefixHoldsTopOfMemoryAndTheDefaultCriticalHandlerAnswersFail) {
    pc::Pc machine;
    pc::reset(machine, 0, {"/r"});
    EXPECT_EQ(machine.psp[2] | (machine.psp[3] << 8), 0xA000);
    ASSERT_NE(machine.vectors[0x24], nullptr);
    EXPECT_EQ(machine.vectors[0x24](0x0002, 0x0002), pc::fail_call);
    pc::reset(machine, 100, {});
    // The word is stored low byte first and counts 16-byte paragraphs, 64 to a kilobyte: 100 gives
    // 6400, and a setting of 0 gives the full 640 KB, 0xA000.
    EXPECT_EQ(machine.psp[2] | (machine.psp[3] << 8), 100 * 64);
}

TEST(EmulatedPc, MemorySettingAcceptsKilobytesOnly) {
    EXPECT_EQ(pc::memory_setting(nullptr), 0);
    EXPECT_EQ(pc::memory_setting("256"), 256);
    EXPECT_EQ(pc::memory_setting("abc"), -1);
    EXPECT_EQ(pc::memory_setting("0"), -1);
    EXPECT_EQ(pc::memory_setting("9999"), -1);
}

TEST(EmulatedPc, MemoryBlockCannotGrowPastTopOfMemory) {
    pc::Pc machine;
    pc::reset(machine, 0, {});
    EXPECT_TRUE(pc::resize_memory_block(machine, 0x1000));
    EXPECT_FALSE(pc::resize_memory_block(machine, 0xA000));
}

}  // namespace
