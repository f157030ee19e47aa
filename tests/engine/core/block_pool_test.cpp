// The pool that scene objects and components come from: blocks follow one another in the
// order they are asked for, a freed block is reused for its own size only, and no two blocks
// ever share a byte, whatever the mix of sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/block_pool.hpp"

namespace {

using engine::BlockPool;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(BlockPool, BlocksFollowOneAnotherAndAFreedOneIsReusedOnlyForItsSize) {
    BlockPool pool(16, 1024);
    void* a = pool.allocate(272);
    void* b = pool.allocate(272);
    void* c = pool.allocate(40);
    EXPECT_EQ(address(b), address(a) + 272) << "an animal's objects lie side by side";
    EXPECT_EQ(address(c), address(b) + 272);
    EXPECT_EQ(address(a) % 16, 0u);

    pool.deallocate(a, 272);
    void* other_size = pool.allocate(40);
    EXPECT_NE(other_size, a) << "a block goes back only to requests of its own size";
    EXPECT_EQ(pool.allocate(265), a) << "265 bytes round up to the same 272-byte blocks";
}

TEST(BlockPool, ManySizesFreedAndMadeAgainNeverOverlap) {
    // Each live block holds a byte pattern of its own; any overlap or misfiled block shows as a
    // pattern broken by a later write. Sizes span the pooled range and beyond it.
    BlockPool pool(16, 2048);
    struct Live {
        unsigned char* data;
        std::size_t bytes;
        unsigned char mark;
    };
    std::vector<Live> live;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> size(1, 3000);
    const auto check_all = [&] {
        for (const Live& l : live)
            for (std::size_t i = 0; i < l.bytes; ++i) ASSERT_EQ(l.data[i], l.mark) << "block of " << l.bytes;
    };
    unsigned char mark = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 200; ++i) {
            const std::size_t bytes = size(random);
            auto* data = static_cast<unsigned char*>(pool.allocate(bytes));
            ASSERT_EQ(address(data) % 16, 0u);
            std::memset(data, ++mark, bytes);
            live.push_back({data, bytes, mark});
        }
        // Free about half, in a shuffled order.
        std::shuffle(live.begin(), live.end(), random);
        for (std::size_t i = live.size() / 2; i < live.size(); ++i) pool.deallocate(live[i].data, live[i].bytes);
        live.resize(live.size() / 2);
        check_all();
    }
    for (const Live& l : live) pool.deallocate(l.data, l.bytes);
}

TEST(BlockPool, RequestsAboveTheLargestLeaveTheSlabsAlone) {
    BlockPool pool(16, 256);
    void* small = pool.allocate(64);
    const std::size_t slabs = pool.slab_bytes();
    std::vector<void*> big;
    for (int i = 0; i < 100; ++i) big.push_back(pool.allocate(4096));
    EXPECT_EQ(pool.slab_bytes(), slabs);
    for (void* p : big) pool.deallocate(p, 4096);
    pool.deallocate(small, 64);
}

}  // namespace
