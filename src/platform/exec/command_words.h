#pragma once
// The words of a command tail as a host child gets them. A word that names an entry becomes
// that entry's absolute host path, one argument, whatever the name starts with or holds, so a
// name is never taken for a switch nor read as shell syntax. The word the program made from the
// current entry's name is known as such: when its entry is gone, nothing may run.
#include <cstddef>
#include <string>
#include <vector>

namespace files {
class Files;
}

namespace exec {

struct CommandWord {
    std::string text;
    std::size_t at = 0;  // offset of its first character in the command tail
    bool entry = false;  // the program made it from the current entry's name
};

// The words of the tail from offset `from` on, split at blanks and tabs; the word that starts at
// offset entry_at is the entry's.
std::vector<CommandWord> command_words(const std::string& tail, std::size_t from,
                                       std::size_t entry_at);

// The word as a host program gets it: the host path of the entry it names in the DOS current
// directory (a FIFO or a link that leads nowhere is an entry too), else the word as typed; a
// switch ("/X") stays as typed. False when the word is the entry's and its entry is gone.
bool host_word(files::Files& files, const CommandWord& word, std::string& argument);

// The text for `$SHELL -c`: the tail from offset `from` to its end, blanks kept, with every word
// that names an entry replaced by its host path in single quotes. False when the entry's word
// names nothing any more.
bool shell_text(files::Files& files, const std::string& tail, const std::vector<CommandWord>& words,
                std::size_t from, std::string& text);

// The text in single quotes, so that the shell takes it as one word with nothing expanded.
std::string single_quoted(const std::string& text);

}  // namespace exec
