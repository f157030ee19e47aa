/*
 * Finds a store page's address in the table, empty for an unlisted page, and passes it to the
 * platform.
 */
#include "game/menus/store_pages.hpp"

#include "engine/core/runtime.hpp"

namespace game {

std::string_view store_page_url(StorePage page) {
    for (const StorePageAddress& a : store_pages)
        if (a.page == page) return a.url;
    return {};
}

void open_store_page(engine::Runtime& runtime, StorePage page) { runtime.platform().open_url(store_page_url(page)); }

}  // namespace game
