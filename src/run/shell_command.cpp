#include "run/shell_command.h"

#include <string_view>

#include "run/child_run.h"
#include "run/environment_entries.h"
#include "run/execute_prompt.h"
#include "screen/message_line.h"
#include "windows/records.h"

namespace run {

namespace {

enum class Form { shell, editor, batch };

constexpr std::string_view interpreter_switch = "/C";

void run_interpreter(int w, Form form, const std::string& text) {
    ChildPositions saved = save_positions();
    const windows::Window& window = windows::window(w);
    const windows::DirEntry* entry = windows::entry_at(window.entries, window.current);
    if (form != Form::shell && entry == nullptr) return;

    std::string comspec;
    if (!find_comspec(comspec)) {
        screen::show_message_wait("Unable to find 'COMSPEC' in environment");
        return;
    }
    // The word made from the entry's name: the file after the editor text, the batch file's
    // name right after the switch.
    std::size_t entry_word = no_entry_word;
    switch (form) {
        case Form::shell:
            set_empty_tail();
            break;
        case Form::editor: {
            std::string tail = std::string(interpreter_switch) + text + " ";
            entry_word = tail.size();
            set_command_tail(tail + windows::full_name(*entry));  // the dot stands always
            break;
        }
        case Form::batch: {
            std::string typed;
            if (!ask_command_line(entry->name, typed)) return;
            entry_word = interpreter_switch.size();
            set_command_tail(std::string(interpreter_switch) + text + " " + typed);
            break;
        }
    }
    // Edit without an editor text opens the entry in the user's own editor.
    bool host_editor = form == Form::editor && text.empty();
    run_child(w, comspec, 0, entry_word, host_editor);
    set_empty_tail();
    rebuild_after_child(saved);
}

}  // namespace

void shell_command(int w) {
    run_interpreter(w, Form::shell, std::string());
}

void shell_command(int w, const std::string& editor) {
    run_interpreter(w, Form::editor, editor);
}

void shell_command(int w, const std::string& name, bool) {
    run_interpreter(w, Form::batch, name);
}

}  // namespace run
