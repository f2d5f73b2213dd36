#pragma once
// The help panel and the notice panel that a directory window can show instead of its list,
// and the F1/F2 flip between them.
namespace windows {

extern const char program_title[];  // the right window's title before it shows a directory
extern const char maker_line[];     // centred on the right window's bottom frame row at start-up

void help_line(int window, int row, const char* text);
void show_notice();
// F1 flips the left window, F2 the right one.
void toggle_help(int window);
// Window w shows the help panel in place of its list or notice.
void show_help_panel(int w);
// Window w shows its list again in place of a panel, at its kept position, and its status line.
void show_list_again(int w);
// The right window's titles before it shows a directory: the program title and maker_line.
void write_right_window_titles();
// Both directory windows again from their records: a list at its kept position under its path
// title and status lines, the right window's notice, or the help panel for a window that never
// showed a directory.
void repaint_windows();

}  // namespace windows
