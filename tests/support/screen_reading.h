#pragma once
// What a user reads off the 80x25 screen of a test: a directory window's entry lines, its frame
// rows, and the message line.
#include <cstdint>
#include <string>
#include <vector>

#include "support/test_machine.h"

namespace support {

// Screen column of inner column 0 of directory window w (1 left, 2 right).
inline int inner_left(int w) {
    return w == 1 ? 1 : 42;
}

// Name and extension columns of list line `line` under a one-line title: "README   TXT".
inline std::string entry_name(const TestMachine& m, int w, int line) {
    return m.text(2 + line, inner_left(w) + 2, inner_left(w) + 13);
}

// The whole 35-character entry line of list line `line`.
inline std::string entry_line(const TestMachine& m, int w, int line) {
    return m.text(2 + line, inner_left(w) + 2, inner_left(w) + 36);
}

// The attribute letters of list line `line` (system, hidden, read-only), in a frame the
// terminal showed.
inline std::string entry_letters(const Frame& frame, int w, int line) {
    return frame_text(frame, 2 + line, inner_left(w) + 34, inner_left(w) + 36);
}
// The same on the screen as it is now.
inline std::string entry_letters(const TestMachine& m, int w, int line) {
    return m.text(2 + line, inner_left(w) + 34, inner_left(w) + 36);
}

// Attribute of the entry text of list line `line`: 17h plain, 70h marked on a colour screen.
inline uint8_t entry_attribute(const TestMachine& m, int w, int line) {
    return m.attribute(2 + line, inner_left(w) + 2);
}

// True when the pointer stands on list line `line` of window w.
inline bool pointer_on(const TestMachine& m, int w, int line) {
    return m.character(2 + line, inner_left(w) + 1) == 0x10;
}

// True when the hardware cursor rests on list line `line` of window w.
inline bool cursor_on(const TestMachine& m, int w, int line) {
    return m.cursor_row() == 2 + line && m.cursor_column() == inner_left(w);
}

// The 37 characters between the full blocks of a frame row of window w: the label (row 0),
// the title (row 1) or the status line (row 22).
inline std::string frame_row(const TestMachine& m, int w, int row) {
    return m.text(row, inner_left(w), inner_left(w) + 36);
}

// The text without the blanks around it.
inline std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Text of a frame row of window w without the blanks around it.
inline std::string frame_text(const TestMachine& m, int w, int row) {
    return trimmed(frame_row(m, w, row));
}
inline std::string title_of(const TestMachine& m, int w) {
    return frame_text(m, w, 1);
}

// The message line from its first column, without its trailing blanks.
inline std::string message_line(const TestMachine& m) {
    std::string text = m.text(24, 1, 79);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
// The bottom row from column 0, where the bars start, without its trailing blanks: a message
// there stands after a blank.
inline std::string bottom_row(const TestMachine& m) {
    std::string row = m.row(24);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}
inline std::string waiting(const std::string& message) {
    return message + "  Press any key to continue";
}

// The message lines the program showed while it worked and waited, in order, each once however
// many frames it stood in: the text of the bottom row without the blanks around it.
inline std::vector<std::string> messages_shown(const TestMachine& m) {
    std::vector<std::string> messages;
    for (const Frame& frame : m.front.frames) {
        std::string text = trimmed(frame_text(frame, 24, 0, 79));
        if (messages.empty() || messages.back() != text) messages.push_back(text);
    }
    return messages;
}

// The message lines a script saw, in order: each look() is a check that records the line.
struct MessageLines {
    std::vector<std::string> seen;
    Script look(const TestMachine& m) {
        return check([this, &m] { seen.push_back(message_line(m)); });
    }
};

}  // namespace support
