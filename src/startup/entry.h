#pragma once
// The process entry: fits the program into its data segment, gives the rest of memory back,
// keeps copies of the command tail, the prefix and the environment, and runs the main routine.
#include <cstdint>

namespace startup {

extern uint16_t heap_start;             // first byte after the static data
extern uint16_t initial_stack_pointer;  // the stack pointer once the entry code has pushed

void process_entry();

}  // namespace startup
