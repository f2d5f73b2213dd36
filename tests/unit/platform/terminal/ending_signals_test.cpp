// A signal that ends the program while a copy stands under its temporary name removes that file
// first; only a SIGKILL leaves it, hidden and recognisable by its name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/files/names/unfinished_copies.h"
#include "platform/terminal/signals.h"
#include "support/temp_dir.h"

namespace {

struct Ending {
    int number;
    bool file_left;
};

TEST(EndingSignals, RemoveACopyUnderItsTemporaryNameButForSigkill) {
    const Ending endings[] = {
        {SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGUSR1, false}, {SIGKILL, true},
    };
    support::TempDir dir;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(strsignal(ending.number));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The copy under way: installed handlers, a temporary file with bytes in it, then a
            // wait for the signal.
            terminal::ExitSignals signals;
            terminal::install_exit_signals(signals, nullptr);
            std::string path;
            int fd = files::open_unfinished(dir.path(), 0644, path);
            bool written = fd >= 0 && write(fd, "partial", 7) == 7;
            std::string line = written ? path : std::string();
            if (write(report[1], line.c_str(), line.size() + 1) < 0) _exit(2);
            for (;;) pause();
        }
        close(report[1]);
        char path[4096] = {};
        ssize_t got = read(report[0], path, sizeof path - 1);
        close(report[0]);
        ASSERT_GT(got, 1) << "the child made no temporary file";
        ASSERT_EQ(access(path, F_OK), 0);
        ASSERT_EQ(kill(child, ending.number), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(access(path, F_OK) == 0, ending.file_left) << path;
        std::string name = std::strrchr(path, '/') + 1;
        EXPECT_EQ(name.rfind(".trelm-partial-", 0), 0u) << name;
        EXPECT_EQ(name.size(), std::strlen(".trelm-partial-") + 6);
        unlink(path);
    }
}

}  // namespace
