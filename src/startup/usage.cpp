/*
 * Holds the help and version texts as constant character arrays, fixed at compile time and each
 * ending in a newline. Nothing here reads an option or a setting, so the wording has to be kept in
 * step by hand with the code that does, such as read_options. The header must stay included:
 * without its extern declarations a const array at namespace scope has internal linkage, and other
 * files could not link to it.
 */
#include "startup/usage.h"

namespace startup {

// Adjacent literals join into one string, so a line needs its own \n and no comma. The /E entry
// follows read_options, which takes the text after /E up to the buffer's capacity, turns it to
// upper case and adds a blank: /Eed gives "ED ". No blank may part slash and letter because
// find_option compares neighbouring characters.
const char usage_text[] =
    "Usage: trelm [DIRECTORY] [/M] [/R] [/H] [/Epath]\n"
    "A two-window file manager for the terminal, with the screen and keys of a PC\n"
    "program under DOS.\n"
    "\n"
    "  DIRECTORY        start in this directory (default: the working directory)\n"
    "  /M               monochrome attributes (no blue background)\n"
    "  /R               at Quit, go back to the start directory\n"
    "  /H               send the terminal set-up and reset control sequences\n"
    "  /Epath           the editor for Edit: the rest of the line, in upper case\n"
    "  -h, --help, /?   show this help and exit\n"
    "  --version        show the version and exit\n"
    "  --               no host option follows (a directory named --x)\n"
    "/M, /R, /H and /E take either case and may stand anywhere, without blanks.\n"
    "\n"
    "Settings:\n"
    "  TRELM_DRIVES     drive letters on host directories, ';'-separated, each root\n"
    "                   optionally followed by ,label=NAME and ,ro (default: C=/)\n"
    "                   C=/;D=/home/me,label=HOME;A=/media/floppy,ro\n"
    "  TRELM_LASTDIR    a file that Quit writes the last directory to (cd on quit)\n"
    "  TRELM_MEMORY     conventional memory in KB, 1 to 640 (default 640)\n"
    "  NO_COLOR         monochrome attributes\n"
    "\n"
    "Keys:\n"
    "  Up Down PgUp PgDn Home End   move the pointer\n"
    "  Ctrl-Home Ctrl-End           first and last entry\n"
    "  Left Right       switch windows\n"
    "  Tab Shift-Tab Space, Enter   choose a command on the bar and run it, or press\n"
    "                   its capital letter: cLearmarks View Edit Copy Delete Move\n"
    "                   Rename Backup eXecute Shell Quit\n"
    "  F1 F2            help in the left or right window, and back\n"
    "  F3 F4            show the current sub-directory in the left or right window\n"
    "  F5 F6            type a new path, DOS or host, for the left or right window\n"
    "  F7 F8 Shift-F7 Shift-F8   sort by name, extension, size, date\n"
    "  F9               mark or unmark the current file\n"
    "  F10              make a directory\n"
    "  Shift-F3 to Shift-F6      hide, unhide, protect, unprotect\n"
    "  Shift-F1         memory left for child programs\n"
    "  Q                quit         Ctrl-C   end at once\n"
    "\n"
    "See trelm(1) for drives, short names, attributes and cd on quit.\n";

// TRELM_VERSION has to expand to a string literal, or the three pieces do not join.
const char version_text[] = "trelm " TRELM_VERSION "\n";

}  // namespace startup
