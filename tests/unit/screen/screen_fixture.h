#pragma once
// A machine whose screen is set up as start-up leaves it: heap, the six window records, the two
// framed directory windows 1 and 2 and the unframed bottom window 3, all with attribute 07h.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_setup.h"
#include "support/test_machine.h"

namespace screen_test {

// The glyphs of a run of the same code page 437 character.
std::string glyphs(uint8_t character, int count);

class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() { support::set_up_screen(true); }
    support::TestMachine machine;
};

}  // namespace screen_test
