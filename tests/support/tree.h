#pragma once
// The files a test starts from, written as a table.
#include <initializer_list>
#include <string>

#include "support/test_machine.h"

namespace support {

// A path below the machine's root and the file's content; a path ending in '/' is a directory.
struct TreeRow {
    std::string path;
    std::string content;
};

// Writes the rows into the machine's directory, with the fixed file times; returns the machine.
inline TestMachine& make_tree(TestMachine& m, std::initializer_list<TreeRow> rows) {
    for (const TreeRow& row : rows) {
        if (!row.path.empty() && row.path.back() == '/') {
            m.dir.make_dir(row.path.substr(0, row.path.size() - 1));
        } else {
            m.dir.write_file(row.path, row.content);
        }
    }
    return m;
}

}  // namespace support
