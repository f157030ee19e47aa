#include "engine/core/block_pool.hpp"

#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define WILDSCOPE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WILDSCOPE_ASAN 1
#endif
#endif

#ifdef WILDSCOPE_ASAN
#include <sanitizer/asan_interface.h>
// The pool's own blocks are poisoned while free, so that its tests under the sanitizer see a
// write into a block handed back.
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

BlockPool::BlockPool(std::size_t granularity, std::size_t largest)
    : granularity_(granularity), largest_(largest), free_(size_class(largest) + 1, nullptr) {}

BlockPool::~BlockPool() {
    for (void* slab : slabs_) {
        POOL_UNPOISON(slab, slab_size);
        ::operator delete(slab, std::align_val_t{slab_size});
    }
}

char* BlockPool::new_slab() {
    void* slab = ::operator new(slab_size, std::align_val_t{slab_size});
    // Only a wish: without huge pages the slab is ordinary memory.
    if (slabs_.size() >= ordinary_slabs) madvise(slab, slab_size, MADV_HUGEPAGE);
    slabs_.push_back(slab);
    return static_cast<char*>(slab);
}

void* BlockPool::allocate(std::size_t bytes) {
    if (bytes > largest_) return ::operator new(bytes);
    const std::size_t size = size_class(bytes == 0 ? 1 : bytes);
    const std::size_t block_bytes = size * granularity_;
    const std::lock_guard lock(mutex_);
    if (FreeBlock* block = free_[size]) {
        POOL_UNPOISON(block, block_bytes);
        free_[size] = block->next;
        return block;
    }
    if (static_cast<std::size_t>(end_ - next_) < block_bytes) {
        // The tail of the old slab, too short for this block, stays unused.
        next_ = new_slab();
        end_ = next_ + slab_size;
        POOL_POISON(next_, slab_size);
    }
    void* block = next_;
    next_ += block_bytes;
    POOL_UNPOISON(block, block_bytes);
    return block;
}

void BlockPool::deallocate(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > largest_) {
        ::operator delete(block);
        return;
    }
    const std::size_t size = size_class(bytes == 0 ? 1 : bytes);
    const std::lock_guard lock(mutex_);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[size];
    free_[size] = freed;
    POOL_POISON(block, size * granularity_);
}

std::size_t BlockPool::slab_bytes() const {
    const std::lock_guard lock(mutex_);
    return slabs_.size() * slab_size;
}

namespace detail {

#ifdef WILDSCOPE_ASAN
void* allocate_scene_memory(std::size_t bytes) { return ::operator new(bytes); }
void free_scene_memory(void* block, std::size_t) noexcept { ::operator delete(block); }
#else
namespace {

// Never destroyed: objects may be freed by other statics' destructors at exit, and the slabs
// stay reachable, so a leak checker does not take them for leaks.
BlockPool& scene_pool() {
    static BlockPool* pool = new BlockPool(16, 2048);
    return *pool;
}

}  // namespace

void* allocate_scene_memory(std::size_t bytes) { return scene_pool().allocate(bytes); }
void free_scene_memory(void* block, std::size_t bytes) noexcept { scene_pool().deallocate(block, bytes); }
#endif

}  // namespace detail

}  // namespace engine
