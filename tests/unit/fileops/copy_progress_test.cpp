// The figure a long copy shows beside its working message: which file of how many, the share of
// it copied and the rate, in the unit that keeps the figure short.
#include "fileops/copy_progress.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint64_t kib = 1024;
constexpr uint64_t mib = kib * kib;
constexpr uint64_t gib = kib * mib;

struct FigureCase {
    int file;
    int files;
    uint64_t copied;
    uint64_t size;
    uint32_t hundredths;
    const char* figure;
};

TEST(CopyProgressFigure, ShowsTheFileTheShareAndTheRate) {
    const FigureCase cases[] = {
        {3, 120, 384 * mib, 900 * mib, 400, "3/120  42%  96 MB/s"},
        {0, 0, 550 * kib, 2 * mib, 100, "26%  550 KB/s"},
        {0, 0, 19 * mib, 40 * mib, 200, "47%  9.5 MB/s"},
        {0, 0, 5 * gib, 8 * gib, 400, "62%  1.2 GB/s"},
        {0, 0, 12 * gib, 80 * gib, 100, "15%  12 GB/s"},
        {0, 0, 1023 * kib, 4 * gib, 100, "0%  1023 KB/s"},
        {0, 0, 700, 10 * mib, 200, "0%  350 B/s"},
        {0, 0, 0, 10 * mib, 500, "0%  0 B/s"},
        {1, 2, 3 * mib, 2 * mib, 300, "1/2  100%  1.0 MB/s"},  // the file grew meanwhile
        {2, 2, 3 * mib, 0, 150, "2/2  2.0 MB/s"},              // its size could not be asked
        {0, 0, 9 * kib, 10 * kib, 0, "90%  900 KB/s"},         // no time yet counts as a hundredth
    };
    for (const FigureCase& c : cases) {
        EXPECT_EQ(fileops::progress_figure(c.file, c.files, c.copied, c.size, c.hundredths),
                  c.figure);
    }
}

}  // namespace
