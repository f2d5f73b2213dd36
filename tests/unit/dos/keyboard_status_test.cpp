// The keyboard status (INT 16h function 01h) tells the program, while it works, which key was
// pressed, and leaves the key for the next read.
#include <gtest/gtest.h>

#include "dos/keys.h"
#include "dos/services.h"
#include "support/test_machine.h"

namespace {

using support::keys;
using support::typed_ahead;

struct StatusCase {
    const char* key;
    uint8_t character;  // as the status reports it
    uint8_t scan;
};

TEST(KeyboardStatus, AKeyPressedDuringWorkIsSeenAndStaysForTheNextRead) {
    const StatusCase cases[] = {
        {"Esc", dos::key_esc, 0},
        {"x", 'x', 0},
        {"F1", 0, keyboard::f1},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.key);
        support::TestMachine machine;
        machine.add(typed_ahead({c.key}));
        uint8_t character = 0xFF;
        uint8_t scan = 0xFF;
        ASSERT_TRUE(dos::bios_keyboard_status(character, scan));
        EXPECT_EQ(character, c.character);
        EXPECT_EQ(scan, c.scan);
        // Asked again, the same key: it is still there.
        ASSERT_TRUE(dos::bios_keyboard_status(character, scan));
        EXPECT_EQ(character, c.character);
        EXPECT_EQ(dos::dos_read_key_without_echo(), c.character);
        if (c.character == 0) {
            EXPECT_EQ(dos::dos_read_key_without_echo(), c.scan);
        }
        EXPECT_FALSE(dos::bios_keyboard_status(character, scan));
    }
}

// Keys that come only once the program waits are not there while it works.
TEST(KeyboardStatus, NoKeyWhileNothingWasPressed) {
    support::TestMachine machine;
    machine.add(keys({"y"}));
    uint8_t character = 0;
    uint8_t scan = 0;
    EXPECT_FALSE(dos::bios_keyboard_status(character, scan));
    EXPECT_EQ(dos::dos_read_key_without_echo(), 'y');
}

}  // namespace
