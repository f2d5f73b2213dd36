#include "platform/exec/command_words.h"

#include "platform/exec/host_files.h"
#include "platform/files/files.h"

namespace exec {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The host path of the entry the DOS name leads to, when an entry stands there.
bool entry_path(files::Files& files, const std::string& dos, std::string& host) {
    return !dos.empty() && files.host_path(dos, host) && entry_exists(host);
}

enum class WordForm { as_typed, host_path, gone };

// How a word reaches a host child: as typed (a switch, or a word that names nothing), or as the
// host path of the entry it names; gone when it is the entry's word and its entry is not there.
WordForm word_form(files::Files& files, const CommandWord& word, std::string& host) {
    // The entry's word is a short name, which never starts with a slash.
    if (!word.entry && !word.text.empty() && word.text[0] == '/') return WordForm::as_typed;
    if (entry_path(files, word.text, host)) return WordForm::host_path;
    return word.entry ? WordForm::gone : WordForm::as_typed;
}

}  // namespace

std::vector<CommandWord> command_words(const std::string& tail, std::size_t from,
                                       std::size_t entry_at) {
    std::vector<CommandWord> words;
    std::size_t at = from;
    while (at < tail.size()) {
        if (is_blank(tail[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < tail.size() && !is_blank(tail[end])) ++end;
        words.push_back(CommandWord{tail.substr(at, end - at), at, at == entry_at});
        at = end;
    }
    return words;
}

bool host_word(files::Files& files, const CommandWord& word, std::string& argument) {
    std::string host;
    switch (word_form(files, word, host)) {
        case WordForm::as_typed:
            argument = word.text;
            return true;
        case WordForm::host_path:
            argument = host;
            return true;
        case WordForm::gone:
            return false;
    }
    return false;
}

bool shell_text(files::Files& files, const std::string& tail, const std::vector<CommandWord>& words,
                std::size_t from, std::string& text) {
    text.clear();
    std::size_t at = from;
    for (const CommandWord& word : words) {
        if (word.at < from) continue;
        text += tail.substr(at, word.at - at);
        std::string host;
        switch (word_form(files, word, host)) {
            case WordForm::as_typed:
                text += word.text;
                break;
            case WordForm::host_path:
                text += single_quoted(host);
                break;
            case WordForm::gone:
                return false;
        }
        at = word.at + word.text.size();
    }
    if (at < tail.size()) text += tail.substr(at);
    return true;
}

std::string single_quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace exec
