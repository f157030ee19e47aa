// The store pages the main menu sends a player to: the game's own page (rate
// it, or leave a review on the way out), the maker's page with the other
// games, and the page the texture rate button opens. One table, read by every
// button that opens one.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

enum class StorePage { game, maker, rate };

struct StorePageAddress {
    StorePage page;
    std::string_view url;  // http or https; the platform refuses anything else
};

inline constexpr std::array<StorePageAddress, 3> store_pages{{
    {StorePage::game, "https://store.example/apps/wildscope"},
    {StorePage::maker, "https://store.example/makers/wildscope-games"},
    {StorePage::rate, "https://store.example/apps/wildscope/reviews"},
}};

// The address of `page`.
std::string_view store_page_url(StorePage page);
// Hands the address of `page` to the platform's browser; the menu never learns whether it opened.
void open_store_page(engine::Runtime& runtime, StorePage page);

}  // namespace game
