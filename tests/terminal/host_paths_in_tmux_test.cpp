// A host path typed in a real terminal: the user copies a file to a USB stick's directory by
// typing its host path at "Destination path? ", after a path no drive holds was refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

class HostPathsInTmux : public tmux_driver::TmuxTest {};

TEST_F(HostPathsInTmux, ACopyGoesToAHostPathTypedAtTheDestinationPrompt) {
    ASSERT_TRUE(make_root("trelm-hostpath-"));
    fs::path home = root / "home";
    fs::path stick = root / "usb";
    fs::create_directories(home);
    fs::create_directories(stick / "photos");
    fs::create_directories(root / "nodrive");
    std::ofstream(home / "Holiday Photo.jpg") << "jpeg bytes\n";
    std::string command = "exec env LANG=C.UTF-8 TRELM_DRIVES='C=" + home.string() +
                          ";E=" + stick.string() + ",label=USB' '" TRELM_BINARY "'";
    ASSERT_TRUE(tmux_driver::start(pane, root.string(), home.string(), command));
    ASSERT_TRUE(tmux_driver::wait_for(pane, "HOLIDA~1 JPG")) << tmux_driver::capture(pane);

    // The right window shows the notice, so Copy asks for the destination at once.
    ASSERT_TRUE(step({"c"}, "Current entry"));
    ASSERT_TRUE(step({"c"}, "Destination path?"));
    std::string nowhere = (root / "nodrive").string();
    tmux_driver::send_keys(pane, {nowhere, "Enter"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "No drive holds ")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"x"}, "Destination path?"));
    tmux_driver::send_keys(pane, {(stick / "photos").string() + "/", "Enter"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "cLearmarks")) << tmux_driver::capture(pane);
    EXPECT_EQ(tmux_driver::read_file((stick / "photos" / "Holiday Photo.jpg").string()),
              "jpeg bytes\n");

    // The same host path at F6 shows the stick's directory, with its label.
    ASSERT_TRUE(step({"F6"}, "New path ?"));
    tmux_driver::send_keys(pane, {(stick / "photos").string(), "Enter"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "E:\\PHOTOS")) << tmux_driver::capture(pane);
    EXPECT_NE(tmux_driver::columns(screen()[0], 41, 79).find("USB"), std::string::npos)
        << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"q"});
}

}  // namespace
