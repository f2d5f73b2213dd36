#include "startup/entry.h"

#include <algorithm>
#include <cstring>

#include "dos/segment.h"
#include "dos/services.h"
#include "run/child_settings.h"
#include "startup/main_routine.h"

namespace startup {

uint16_t heap_start = 0;
uint16_t initial_stack_pointer = 0;

namespace {

constexpr long segment_paragraphs = 4096;  // 64 KB
constexpr long stack_segment_paragraph = dos::data_segment_paragraph + dos::heap_start_offset / 16;

}  // namespace

// Fits the program into its data segment, keeps the copies the main routine reads, and runs it.
void process_entry() {
    // 1. Top of memory from the prefix; what lies above the data segment.
    const uint8_t* psp = dos::dos_program_segment_prefix();
    long top = psp[2] | (psp[3] << 8);
    long avail = top - dos::data_segment_paragraph;

    // 2. Keep 64 KB of data segment and give the rest back, or make do with what there is.
    long stack_top = 0xFFFE;
    if (avail >= segment_paragraphs) {
        dos::dos_resize_memory_block(
            static_cast<uint16_t>(stack_segment_paragraph - dos::psp_segment + segment_paragraphs));
    } else {
        stack_top = avail * 16 - 2;
    }

    // 3. The stack starts with the terminate address (two words) and the top of memory pushed.
    long stack_pointer = stack_top - 6;

    // 4. The copies of the command tail, the prefix and the environment.
    uint8_t* segment = dos::segment_bytes();
    std::memcpy(segment + dos::command_tail_copy_offset, psp + 0x80, 128);
    std::memcpy(segment + dos::psp_copy_offset, psp, 256);
    const std::vector<uint8_t>& environment = dos::dos_environment_block();
    std::size_t copied = std::min<std::size_t>(environment.size(), dos::environment_copy_size);
    std::memset(segment + dos::environment_copy_offset, 0, dos::psp_copy_offset);
    std::memcpy(segment + dos::environment_copy_offset, environment.data(), copied);

    // 5. The figures the main routine derives everything from.
    heap_start =
        static_cast<uint16_t>((stack_segment_paragraph - dos::data_segment_paragraph) * 16);
    initial_stack_pointer = static_cast<uint16_t>(std::clamp(stack_pointer, 0L, 0xFFFFL));
    run::spare_paragraphs =
        static_cast<int16_t>(top - dos::data_segment_paragraph - segment_paragraphs);

    // 6. The main routine; its return ends the process.
    main_routine();
}

}  // namespace startup
