// Memory for the many small things a scene makes: its objects, their components
// and the life flags their Refs watch. Blocks are cut one after the other from
// large slabs, so the objects and components of one animal, made together, lie
// side by side and a frame walks them in order; a freed block goes to a list of
// its size and is the next one handed out for that size. Slabs are kept for the
// life of the process (a scene that follows reuses them).
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class BlockPool {
public:
    // Blocks are multiples of `granularity` bytes (a power of two, 8 or more) and aligned to
    // it; requests above `largest` bytes go to the global heap.
    BlockPool(std::size_t granularity, std::size_t largest);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* allocate(std::size_t bytes);
    // `bytes` is what was asked for when the block was allocated.
    void deallocate(void* block, std::size_t bytes) noexcept;

    // Bytes taken from the system for slabs (the blocks in use and those waiting for reuse).
    std::size_t slab_bytes() const;

    // Bytes, and the alignment of each slab: one huge page of the processor's. Past the first
    // few slabs (a small scene's memory stays in ordinary pages, which count only once
    // touched), slabs ask Linux for huge pages, so that a frame walking a big herd's memory
    // misses the address cache once a slab rather than once every few animals.
    static constexpr std::size_t slab_size = 2 * 1024 * 1024;
    static constexpr std::size_t ordinary_slabs = 4;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    std::size_t size_class(std::size_t bytes) const { return (bytes + granularity_ - 1) / granularity_; }
    char* new_slab();

    const std::size_t granularity_;
    const std::size_t largest_;
    mutable std::mutex mutex_;  // the engine runs on one thread; this keeps a stray one safe
    std::vector<FreeBlock*> free_;  // by size class
    std::vector<void*> slabs_;
    char* next_ = nullptr;  // the unused rest of the newest slab
    char* end_ = nullptr;
};

namespace detail {
// The pool of scene objects and components (16-byte blocks: any type of ordinary alignment).
// Builds with AddressSanitizer take every object from the global heap instead, so that the
// sanitizer sees each one apart and catches a use after it was freed.
void* allocate_scene_memory(std::size_t bytes);
void free_scene_memory(void* block, std::size_t bytes) noexcept;
}  // namespace detail

// An allocator for the small lists a scene object keeps (its components), from the same pool.
template <class T>
struct SceneAllocator {
    using value_type = T;
    SceneAllocator() = default;
    template <class U>
    SceneAllocator(const SceneAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(detail::allocate_scene_memory(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { detail::free_scene_memory(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const SceneAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
