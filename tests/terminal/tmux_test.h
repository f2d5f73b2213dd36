#pragma once
// What every real-terminal test fixture has: a fresh directory of its own and a tmux pane, the
// pane stopped and the directory removed after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/temp_dir.h"
#include "terminal/tmux_driver.h"

namespace tmux_driver {

class TmuxTest : public testing::Test {
  protected:
    // Makes root, a fresh directory named prefix and six random characters; false on failure.
    bool make_root(const std::string& prefix) {
        root = support::make_temp_dir(prefix);
        return !root.empty();
    }

    void TearDown() override {
        stop(pane);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Sends keys, then waits for a text to appear.
    bool step(const std::vector<std::string>& keys, const std::string& then) {
        send_keys(pane, keys);
        return wait_for(pane, then);
    }

    // The pane's rows as they stand now.
    std::vector<std::string> screen() const { return rows_of(capture(pane)); }

    std::filesystem::path root;
    Pane pane;
};

}  // namespace tmux_driver
