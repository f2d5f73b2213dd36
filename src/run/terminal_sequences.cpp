#include "run/terminal_sequences.h"

#include "dos/services.h"

namespace run {

namespace {
// Each is sent with DOS print-string, which stops at the final '$'.
constexpr char setup_sequence[] = "\x1b&k1\\\x1b*dK\x1b[11m\x1b[2h$";
constexpr char reset_sequence[] = "\x1b&k0\\\x1b*dL\x1b[10m\x1b[2l$";
}  // namespace

void terminal_setup() {
    dos::dos_display_text(setup_sequence);
}
void terminal_reset() {
    dos::dos_display_text(reset_sequence);
}

}  // namespace run
