#pragma once
// The text of the line that shows the host name of the entry the user points at. A host name
// may hold any byte but the slash and NUL: what the terminal would take as a control (escape
// sequences, line breaks, direction marks) or cannot show in its character set is shown as '?',
// so no name can change the terminal or the look of the screen.
#include <string>
#include <string_view>

namespace terminal {

struct NameLine {
    std::string text;  // what is sent: UTF-8 on a UTF-8 terminal, else ASCII
    int width = 0;     // the columns it takes
};

// The whole host path when it fits in width columns, else its last component; a component that
// does not fit either keeps its start and its end (where the extension is), with an ellipsis
// between them. The locale is that of the terminal.
NameLine name_line(std::string_view host_path, int width, bool utf8);

}  // namespace terminal
