// The drive setting under any text: it is refused with a message, or every drive it maps has
// a clean absolute root and a valid label.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/files/paths/drives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string setting(reinterpret_cast<const char*>(data), size);
    files::Drives drives{};
    std::string message;
    // The parser's answer picks the checks: a refusal needs only its message, while an accepted
    // setting has each mapped drive examined and must have at least one.
    if (!files::parse_drives(setting, drives, message)) {
        fuzz::check(!message.empty(), "a refusal says why");
        return 0;
    }
    int mapped = 0;
    for (const files::Drive& drive : drives) {
        if (!drive.mapped) continue;
        ++mapped;
        const std::string& root = drive.root;
        fuzz::check(!root.empty() && root[0] == '/', "a root is absolute");
        // The host's own root is the one path that may end in a slash, being nothing else.
        fuzz::check(root == "/" || root.back() != '/', "a root has no final slash");
        fuzz::check(root.find("//") == std::string::npos, "a root has no empty component");
        fuzz::check(root.find("/./") == std::string::npos && !root.ends_with("/."),
                    "a root has no '.' component");
        // Cleaning a stored root again must change nothing, so roots can be compared and extended
        // as plain text.
        fuzz::check(files::clean_host_path(root) == root, "a root is clean");
        fuzz::check(drive.label.size() <= 11, "a label has at most 11 characters");
        for (char c : drive.label) {
            fuzz::check(c < 'a' || c > 'z', "a label is upper case");
            // Where char is signed, a byte such as 0xE9 is negative and would fail this test
            // without the cast.
            fuzz::check(static_cast<unsigned char>(c) >= 0x20, "a label is printable");
        }
    }
    fuzz::check(mapped > 0, "an accepted setting maps a drive");
    return 0;
}
