#include "engine/core/ref.hpp"

#include <new>

#include "engine/core/block_pool.hpp"

namespace engine::detail {

namespace {

// Never destroyed: tokens held by statics may be let go of after the others are gone.
BlockPool& flag_pool() {
    static BlockPool* pool = new BlockPool(sizeof(LifeFlag), sizeof(LifeFlag));
    return *pool;
}

}  // namespace

LifeFlag* new_life_flag() { return new (flag_pool().allocate(sizeof(LifeFlag))) LifeFlag{1, true}; }

void free_life_flag(LifeFlag* flag) noexcept { flag_pool().deallocate(flag, sizeof(LifeFlag)); }

}  // namespace engine::detail
