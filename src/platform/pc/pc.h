#pragma once
// The emulated PC: conventional memory, the program's 64 KB data segment, the program segment
// prefix with its command tail, and the interrupt vector table.
//
// Memory map (paragraph addresses, 16 bytes each):
//   0000h-0AFFh  interrupt vectors, BIOS data, DOS and its buffers
//   0B00h        program segment prefix (256 bytes)
//   0B10h-11FFh  the program's code
//   1200h        the data segment (DS = SS): static data at offsets 0000h-1FAFh
//                (environment copy at 0000h), heap from 1FB0h, stack at the top
//   top          conventional memory end: 640 KB gives A000h, TRELM_MEMORY (KB) x 64 otherwise
//
// From these, with avail = top - 1200h:
//   spare_paragraphs = avail - 4096
//   stack top        = FFFEh when avail >= 4096, else avail x 16 - 2
//   heap size        = stack top - 6 - 1024 - 1FB0h
//
//   TRELM_MEMORY (KB)   avail (paras)   spare_paragraphs   heap bytes   start-up
//   640 (default)       7E00h           32256              56392        full command bar
//   169 and more        >= 6208         > 2048             56392        full command bar
//   136 to 168          4096-6144       0 to 2048          56392        short command bar
//   93 to 135           1344-4032       negative           12360-55368  short command bar
//   92 and less         <= 1280         negative           < 12000      "Sorry, not enough memory
//   to run."
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

constexpr uint16_t psp_segment = 0x0B00;
constexpr uint16_t data_segment_paragraph = 0x1200;
constexpr int default_memory_kb = 640;

// Answer codes of a critical-error handler (AL on return from INT 24h).
enum CriticalAction : uint8_t { ignore_error = 0, retry = 1, abort_program = 2, fail_call = 3 };

// A critical-error handler: ax as DOS passes it (AH bit 7 clear for a disk error, AL the drive
// number, 0 = A:), di the error code in its low byte. Returns the CriticalAction.
using InterruptHandler = uint8_t (*)(uint16_t ax, uint16_t di);

struct Pc {
    int memory_kb = default_memory_kb;
    uint16_t top_paragraph = 0xA000;       // first paragraph past conventional memory
    std::array<uint8_t, 65536> segment{};  // the data segment
    std::array<uint8_t, 256> psp{};        // the program segment prefix
    std::array<InterruptHandler, 256> vectors{};
    uint16_t memory_block_paragraphs = 0;  // size of the program's memory block after resize
    std::vector<uint8_t>
        environment;  // the environment block: NAME=value strings, an empty one last
};

// Resets the PC for a new process: memory from memory_kb (0 keeps the default), the prefix
// with top of memory at offset 2, environment segment at 2Ch and the command tail at 80h made
// from args as DOS makes it. The default handler in vector 24h answers fail.
void reset(Pc& machine, int memory_kb, const std::vector<std::string>& args);

// The command tail DOS builds from the arguments: length byte, a blank, the arguments joined by
// blanks, at most 126 characters in all, then a carriage return.
std::array<uint8_t, 128> make_command_tail(const std::vector<std::string>& args);

// DOS function 4Ah: resize the program's memory block. Returns false when it does not fit.
bool resize_memory_block(Pc& machine, uint16_t paragraphs);

// Reads TRELM_MEMORY (KB); 0 when unset. A malformed value gives -1.
int memory_setting(const char* text);

uint8_t default_critical_handler(uint16_t ax, uint16_t di);

}  // namespace pc
