/*
 * Runs the dialogue on the message line: it shows a text there, and reads a key or a typed line
 * where an answer is wanted. Prompts, questions and messages pass through start_message_line, so
 * each wipes the command bar or message before it. input_line and show_message_wait use the single
 * saved-cursor slot, which overwrites a position the caller saved earlier.
 */
#include "screen/message_line.h"

#include <string>

#include "dos/services.h"
#include "screen/screen.h"

namespace screen {

const char press_any_key[] = "  Press any key to continue  ";

namespace {

constexpr int last_column = 79;          // of the message line
constexpr std::size_t input_limit = 65;  // characters a typed line holds

// Blanks both bottom rows and writes the text from column 1 of the message line.
void start_message_line(std::string_view text) {
    scroll_up(bottom_lines, 0);
    set_window_cursor(bottom_lines, 1, 1);
    put_string(bottom_lines, text);
}

}  // namespace

dos::KeyCode read_key() {
    uint8_t byte = dos::dos_read_key_without_echo();
    if (byte != 0) return byte;
    // A zero byte announces an extended key whose code is the next byte; left unread, that code
    // would turn up as the next key.
    return dos::extended_key_base + dos::dos_read_key_without_echo();
}

bool input_line(std::string_view prompt, std::string& text) {
    save_cursor();
    // Switched on once for the whole entry, so both ways out, Enter and Esc, have to switch it
    // off.
    dos::console_line_input(true);
    for (;;) {
        start_message_line(prompt);
        text.clear();
        // With 65 characters typed the loop still runs, so Backspace, Enter and Esc keep working
        // on a full line.
        while (text.size() <= input_limit) {
            dos::KeyCode key = read_key();
            if (key == dos::key_backspace) {
                if (!text.empty()) {
                    text.pop_back();
                    back_space(bottom_lines);
                }
            } else if (key == dos::key_enter) {
                dos::console_line_input(false);
                return true;
            } else if (key == dos::key_esc) {
                dos::console_line_input(false);
                text.clear();
                restore_cursor();
                return false;
            } else if (key >= 32 && key <= 127) {
                text += static_cast<char>(key);
                put_char(bottom_lines, static_cast<uint8_t>(key));
            }
        }
        // The 66th character throws the line away and the input starts over.
    }
}

bool ask_yes_no(std::string_view question) {
    start_message_line(question);
    dos::KeyCode key = read_key();
    // Whatever key is not Y or y counts as no, Esc and Enter included.
    return key == 'Y' || key == 'y';
}

void show_message_wait(std::string_view message) {
    save_cursor();
    std::string line(message);
    line += press_any_key;
    start_message_line(line);
    read_key();
    restore_cursor();
}

void show_message(std::string_view message) {
    start_message_line(message);
}

void show_figure_at_end(std::string_view figure, std::size_t width) {
    ScreenWindow& line = window_record(bottom_lines);
    // Taken before put_string writes through the same record, so that the cursor can return behind
    // the message.
    int16_t row = line.cursor_row;
    int16_t column = line.cursor_column;
    std::string text(width > figure.size() ? width - figure.size() : 0, ' ');
    text += figure;
    // A figure of 42 with width 5 becomes three blanks and 42, starting at column 75 and ending at
    // 79.
    set_window_cursor(bottom_lines, 1, last_column + 1 - static_cast<int>(text.size()));
    put_string(bottom_lines, text);
    set_window_cursor(bottom_lines, row, column);
    place_cursor(bottom_lines);
}

}  // namespace screen
