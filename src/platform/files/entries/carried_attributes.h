#pragma once
// Every extended attribute of one open file given to another: the DOS attributes, the user's
// own, access lists and labels alike.
namespace files {

// Copies each extended attribute of from onto to; 0 or the errno of the first one that could
// not be carried. Only what the destination cannot hold is left out: a kind of attribute its
// file system does not keep at all, or one of the privileged kinds (not "user.") that this
// process may not set.
int carry_extended_attributes(int from, int to);

}  // namespace files
