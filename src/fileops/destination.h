#pragma once
// Where Copy, Move and Backup send files: the other window's directory when the user agrees,
// else a typed path; and the other window read again when it shows the destination.
#include <string>

namespace fileops {

// Offers the directory of the window beside window w with the question question_head + " to " +
// that directory + " ? ", or asks for a path when that window has shown no directory or the answer
// is not Y. same_drive puts the source's drive in front of a typed path without one. False on
// Esc; the destination is then untouched.
bool choose_destination(int w, std::string& destination, const std::string& question_head,
                        bool same_drive = false);

// Reads the window beside window w again when it shows the destination.
void reread_destination(int w, const std::string& destination);

}  // namespace fileops
