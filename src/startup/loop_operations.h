#pragma once
// The operations the key loop performs itself.
namespace startup {

// Shows the window's list again when it shows the help panel over one.
void leave_help(int window);
// Esc: both windows leave their help panels.
void leave_help_panels();
// Left and Right: the window that keys act on, target when it has shown a directory.
void switch_window(int target);
// Shift-F1: the memory left for child programs, in paragraphs.
void show_memory();
// Shift-F2, Shift-F9, Shift-F10: the whole screen again from the window records.
void repaint_screen();

}  // namespace startup
