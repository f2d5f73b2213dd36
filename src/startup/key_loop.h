#pragma once
// The key loop: one key at a time, through the dispatch table, until Quit.

namespace startup {

void run_key_loop();

}  // namespace startup
