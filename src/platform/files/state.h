#pragma once
// What the DOS personality keeps between calls, in the parts its rooms own: the paths (drives,
// current directories, tables, walks), the names that listings showed, the open handles and the
// searches in progress, and where the last directory goes. It lives from configure() to the end
// of the run.
#include <string>

#include "platform/files/handles/handle_table.h"
#include "platform/files/names/listed_names.h"
#include "platform/files/paths/last_directory.h"
#include "platform/files/paths/path_state.h"
#include "platform/files/search_list.h"

namespace files {

struct FilesState {
    PathState paths;
    ListedNames listed;
    HandleTable handles;
    SearchList searches;
    LastDirectory last_directory;
};

}  // namespace files
