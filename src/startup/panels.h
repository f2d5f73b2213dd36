#pragma once
// The help panel and the notice panel that a directory window can show instead of its list,
// and the F1/F2 flip between them.

namespace startup {

extern const char maker_line[];  // centred on the right window's bottom frame row at start-up

void help_line(int window, int row, const char* text);
void show_notice();
void toggle_help(int window);

}  // namespace startup
