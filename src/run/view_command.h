#pragma once
// View: the current entry's file as text or hex, page by page, on the whole width of the screen.

namespace run {

void view_command(int w);

}  // namespace run
