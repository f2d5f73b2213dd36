// The README's shell function for bash, run in a real bash in tmux: trelm starts in the directory
// it is given, and after Quit the shell stands in the directory trelm left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

// The first fenced block of the given language in the README.
std::string readme_block(const std::string& language) {
    std::ifstream in(fs::path(TRELM_SOURCE_DIR) / "README.md");
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // The opening line must be the fence and the language with nothing after it; the first
        // bare fence then ends the block.
        if (!inside && line == "```" + language) {
            inside = true;
        } else if (inside && line == "```") {
            return block;
        } else if (inside) {
            block += line + "\n";
        }
    }
    // A missing block and one never closed both give an empty string, which SetUp rejects.
    return {};
}

class CdOnQuit : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-cd-"));
        // The shell's $PWD is compared as text later, so symbolic links in the temporary path are
        // resolved first.
        char resolved[PATH_MAX];
        ASSERT_NE(realpath(root.c_str(), resolved), nullptr);
        root = resolved;
        fs::create_directories(root / "bin");
        fs::create_directories(root / "home" / "start");
        fs::create_directories(root / "home" / "usb" / "photos");
        std::ofstream(root / "home" / "usb" / "list.txt") << "1\n";
        // The link lets the shell find the built binary by the bare name trelm.
        fs::create_symlink(TRELM_BINARY, root / "bin" / "trelm");
        std::string function = readme_block("bash");
        ASSERT_NE(function.find("trelm()"), std::string::npos) << "no bash block in the README";
        std::ofstream(root / "trelm.bash") << function;
        // The link's directory leads PATH, ahead of any installed trelm. $PATH stands in double
        // quotes for the shell that runs this line to expand, and bash skips the user's start-up
        // files, which could change the prompt or the path.
        std::string command = "exec env LANG=C.UTF-8 PS1='$ ' PATH='" + (root / "bin").string() +
                              "':\"$PATH\" TRELM_DRIVES='C=" + (root / "home").string() +
                              "' bash --norc --noprofile";
        ASSERT_TRUE(tmux_driver::start(pane, root.string(), (root / "home").string(), command));
        // Sourced, not executed: only a function in this shell itself can change its directory.
        tmux_driver::send_keys(pane, {". '" + (root / "trelm.bash").string() + "'", "Enter"});
    }

    // Asks the shell where it stands and waits for the answer naming directory.
    bool shell_stands_in(const fs::path& directory) {
        // The typed line shows $PWD unexpanded, so only the output can match. The closing colon
        // and line end keep /usb from matching /usb/photos.
        tmux_driver::send_keys(pane, {"clear; echo \"in:$PWD:\"", "Enter"});
        return tmux_driver::wait_for(pane, "in:" + directory.string() + ":\n");
    }
};

TEST_F(CdOnQuit, QuitLeavesTheShellInTheStartDirectoryGiven) {
    tmux_driver::send_keys(pane, {"cd start && trelm ../usb /m", "Enter"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "C:\\USB")) << tmux_driver::capture(pane);
    EXPECT_TRUE(tmux_driver::wait_for(pane, "PHOTOS"));
    // The start directory is no option: /m beside it still gives monochrome, no blue behind.
    std::string coloured = tmux_driver::capture(pane, true);
    // In the captured colour codes 47 is a white background and 44 a blue one.
    EXPECT_NE(coloured.find("47m"), std::string::npos) << "no reverse title bar";
    EXPECT_EQ(coloured.find("44m"), std::string::npos) << "a blue background";
    tmux_driver::send_keys(pane, {"q"});
    EXPECT_TRUE(shell_stands_in(root / "home" / "usb")) << tmux_driver::capture(pane);
}

TEST_F(CdOnQuit, QuitLeavesTheShellInTheLastDirectoryOrWithRInTheStartDirectory) {
    const fs::path usb = root / "home" / "usb";
    const struct {
        const char* command;
        fs::path lands_in;
    } cases[] = {{"trelm ../usb", usb / "photos"}, {"cd ../../start && trelm /r ../usb", usb}};
    tmux_driver::send_keys(pane, {"cd start", "Enter"});
    for (const auto& c : cases) {
        tmux_driver::send_keys(pane, {c.command, "Enter"});
        ASSERT_TRUE(tmux_driver::wait_for(pane, "►.  ")) << tmux_driver::capture(pane);
        // From the . entry two steps down reach PHOTOS, and F3 opens it.
        tmux_driver::send_keys(pane, {"Down", "Down", "F3"});
        ASSERT_TRUE(tmux_driver::wait_for(pane, "C:\\USB\\PHOTOS")) << tmux_driver::capture(pane);
        tmux_driver::send_keys(pane, {"q"});
        EXPECT_TRUE(shell_stands_in(c.lands_in)) << c.command << "\n" << tmux_driver::capture(pane);
    }
}

TEST_F(CdOnQuit, CtrlCLeavesTheShellWhereItWas) {
    tmux_driver::send_keys(pane, {"cd start && trelm ../usb", "Enter"});
    // Ctrl-C must reach trelm and not the shell, so the window has to be up first.
    ASSERT_TRUE(tmux_driver::wait_for(pane, "C:\\USB")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"C-c"});
    EXPECT_TRUE(shell_stands_in(root / "home" / "start")) << tmux_driver::capture(pane);
}

}  // namespace
