#pragma once
// The screen as start-up leaves it, for tests that call the layers without running the program:
// a fresh heap, the six screen records and the directory windows and bottom lines defined.

namespace support {

void set_up_screen(bool colour);

}  // namespace support
