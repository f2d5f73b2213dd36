#include "dos/heap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/test_machine.h"

namespace {

using Blocks = std::vector<std::pair<uint16_t, uint16_t>>;  // offset and size of each free block

constexpr uint16_t s = dos::heap_start_offset;
constexpr uint16_t full_heap = 56392;

// The free list as the data segment holds it, in list order.
Blocks free_list() {
    Blocks blocks;
    for (uint16_t b = dos::read_word(dos::heap_head_offset); b != 0 && blocks.size() < 100;
         b = dos::read_word(b)) {
        blocks.push_back({b, dos::read_word(static_cast<uint16_t>(b + 2))});
    }
    return blocks;
}

class Heap : public ::testing::Test {
  protected:
    support::TestMachine machine;
};

TEST_F(Heap, FirstAllocationSplitsTheWholeHeap) {
    dos::heap_init(s, full_heap);
    EXPECT_EQ(dos::read_word(static_cast<uint16_t>(dos::heap_head_offset + 2)), 4);
    EXPECT_EQ(dos::heap_largest(), full_heap);
    EXPECT_EQ(dos::heap_alloc(100), s + 4);
    EXPECT_EQ(free_list(), (Blocks{{s + 104, 56288}}));
    EXPECT_EQ(dos::heap_largest(), 56288);
}

TEST_F(Heap, BlockWithinSixSpareBytesIsHandedOutWhole) {
    for (uint16_t spare = 0; spare <= 7; ++spare) {
        // A hole of need (20) + spare bytes below a held block, then the rest of the heap.
        dos::heap_init(s, 1000);
        uint16_t hole = dos::heap_alloc(static_cast<uint16_t>(16 + spare));
        dos::heap_alloc(10);
        dos::heap_free(hole);
        ASSERT_EQ(free_list().front(), std::make_pair(s, static_cast<uint16_t>(20 + spare)));

        EXPECT_EQ(dos::heap_alloc(16), s + 4) << spare;
        if (spare <= 6) {
            EXPECT_EQ(free_list().size(), 1u) << spare;
            EXPECT_EQ(dos::read_word(s + 2), 20 + spare) << spare;
        } else {
            EXPECT_EQ(free_list().front(),
                      std::make_pair(static_cast<uint16_t>(s + 20), uint16_t{7}));
            EXPECT_EQ(dos::read_word(s + 2), 20);
        }
    }
}

TEST_F(Heap, ExhaustionReturnsNullAndChangesNothing) {
    dos::heap_init(s, 200);
    uint16_t a = dos::heap_alloc(40);
    dos::heap_alloc(40);
    dos::heap_free(a);
    Blocks before = free_list();
    EXPECT_EQ(dos::heap_alloc(150), 0);
    EXPECT_EQ(dos::heap_alloc(0xFFFD), 0);  // n + 4 does not fit in 16 bits
    EXPECT_EQ(dos::heap_alloc(0xFFFF), 0);
    EXPECT_EQ(free_list(), before);

    EXPECT_NE(dos::heap_alloc(40), 0);
    EXPECT_NE(dos::heap_alloc(108), 0);
    EXPECT_EQ(free_list(), Blocks{});
    EXPECT_EQ(dos::heap_alloc(1), 0);
    EXPECT_EQ(dos::heap_largest(), 0);
}

TEST_F(Heap, FreeingFirstThirdSecondMergesIntoOneBlock) {
    dos::heap_init(s, 300);
    uint16_t first = dos::heap_alloc(96);
    uint16_t second = dos::heap_alloc(96);
    uint16_t third = dos::heap_alloc(96);
    ASSERT_EQ(free_list(), Blocks{});
    dos::heap_free(first);
    dos::heap_free(third);
    EXPECT_EQ(free_list(), (Blocks{{s, 100}, {s + 200, 100}}));
    dos::heap_free(second);
    EXPECT_EQ(free_list(), (Blocks{{s, 300}}));
    EXPECT_EQ(dos::heap_largest(), 300);
}

TEST_F(Heap, FreeIntoAnEmptyListMakesTheWholeList) {
    dos::heap_init(s, 104);
    uint16_t only = dos::heap_alloc(100);
    ASSERT_EQ(only, s + 4);
    EXPECT_EQ(dos::read_word(dos::heap_head_offset), 0);
    dos::heap_free(only);
    EXPECT_EQ(free_list(), (Blocks{{s, 104}}));
    EXPECT_EQ(dos::heap_alloc(100), s + 4);
}

TEST_F(Heap, FreeBelowEveryFreeBlockGoesToTheHead) {
    // Touching the first free block: the two merge.
    dos::heap_init(s, 1000);
    uint16_t low = dos::heap_alloc(46);
    dos::heap_free(low);
    EXPECT_EQ(free_list(), (Blocks{{s, 1000}}));

    // Apart from it: the freed block leads the list.
    dos::heap_init(s, 1000);
    low = dos::heap_alloc(46);
    dos::heap_alloc(46);
    dos::heap_free(low);
    EXPECT_EQ(free_list(), (Blocks{{s, 50}, {s + 100, 900}}));
}

TEST_F(Heap, FreeBetweenFreeBlocksKeepsAddressOrder) {
    dos::heap_init(s, 500);
    uint16_t p[5];
    for (uint16_t& q : p) q = dos::heap_alloc(96);
    dos::heap_free(p[0]);
    dos::heap_free(p[4]);
    dos::heap_free(p[2]);
    EXPECT_EQ(free_list(), (Blocks{{s, 100}, {s + 200, 100}, {s + 400, 100}}));
    dos::heap_free(p[3]);  // merges with the blocks before and after it
    EXPECT_EQ(free_list(), (Blocks{{s, 100}, {s + 200, 300}}));
    EXPECT_EQ(dos::heap_alloc(250), s + 204);  // first fit skips the block that is too small
}

}  // namespace

// The consistency check holds through allocations and releases, and fails for a free list out
// of order, for blocks that overlap and for free neighbours left unmerged.
TEST_F(Heap, ConsistencyCheckFindsABrokenFreeList) {
    dos::heap_init(s, full_heap);
    uint16_t a = dos::heap_alloc(100);
    uint16_t b = dos::heap_alloc(200);
    uint16_t c = dos::heap_alloc(300);
    dos::heap_free(a);
    dos::heap_free(c);
    EXPECT_TRUE(dos::heap_consistent());
    dos::heap_free(b);
    EXPECT_TRUE(dos::heap_consistent());
    ASSERT_EQ(free_list(), (Blocks{{s, full_heap}}));

    a = dos::heap_alloc(100);
    b = dos::heap_alloc(200);
    dos::heap_free(a);
    Blocks two = free_list();
    ASSERT_EQ(two.size(), 2u);
    // The first free block's link turned back to itself, its size over the next block, and
    // the two made neighbours.
    dos::write_word(two[0].first, two[0].first);
    EXPECT_FALSE(dos::heap_consistent());
    dos::write_word(two[0].first, two[1].first);
    dos::write_word(static_cast<uint16_t>(two[0].first + 2), 400);
    EXPECT_FALSE(dos::heap_consistent());
    dos::write_word(static_cast<uint16_t>(two[0].first + 2),
                    static_cast<uint16_t>(two[1].first - two[0].first));
    EXPECT_FALSE(dos::heap_consistent());
    dos::write_word(static_cast<uint16_t>(two[0].first + 2), two[0].second);
    EXPECT_TRUE(dos::heap_consistent());
}
