// The weapon shop as a player meets it: paging, the model on show, buying at,
// below and above a price, equipping, the notice, stored values it does not
// trust, and the way back to the main menu.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/menus/gun_select.hpp"
#include "game/state/scene_names.hpp"
#include "tests/game/menus/menu_fixture.hpp"

namespace {

using game::keys::Earnings;
using game::keys::Gun;

// Each test that depends on stored keys writes them before open_shop, so the shop starts from
// them. It then presses buttons by style and checks the draw list, the sounds, the store and the
// shop component's own fields against each other.
class ShopTest : public test_support::MenuTest {
protected:
    void open_shop() { open(std::string(game::scenes::GunSelection)); }
    // Looked up afresh on every call and dereferenced unchecked, so it may be called only while
    // the shop scene is open.
    game::Gun_Select& shop() { return *world.scene().find_component<game::Gun_Select>(); }
    // Works forwards only: from page 1 to page 5 it presses four times, but for an earlier page
    // the count is negative and nothing is pressed. Tests that go back press "previousbtn"
    // themselves.
    void go_to_page(int page) { press_times("nextbtn", page - shop().no); }
    bool model_shown(int n) {
        const engine::SceneObject* model = world.scene().find("Gun" + std::to_string(n), true);
        return model && model->active_in_hierarchy();
    }
};

TEST_F(ShopTest, PagesRunFromOneToSevenShowingEachRiflesNameFiguresAndModel) {
    open_shop();
    EXPECT_EQ(shop().no, 1);
    EXPECT_FALSE(drawn("previousbtn")) << "page 1 has no way back";
    EXPECT_TRUE(shows_text("M 24 - Bolt Action"));
    // Labels and figures are drawn in two styles, so they are compared as two lists; the order
    // counts, since the first figure belongs to the first label.
    EXPECT_EQ(texts_of("Descriptionstyle"),
              (std::vector<std::string>{"Zoom : ", "Power : ", "Capacity : ", "Stability : "}));
    EXPECT_EQ(texts_of("DescriptionTextstyle"), (std::vector<std::string>{"2 x", "65", "1 Bullet", "10 m"}));

    go_to_page(5);
    EXPECT_EQ(texts_of("DescriptionTextstyle"), (std::vector<std::string>{"8 x", "100", "8 Bullet", "20 m"}));
    EXPECT_EQ(texts_of("priceStyle"), (std::vector<std::string>{" $10000"}));
    // Runs one past the last page so that the eighth model is checked as well: exactly one of the
    // eight may be on show.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(model_shown(n), n == 5) << "Gun" << n;

    go_to_page(7);
    EXPECT_TRUE(shows_text("AR 25 - Eliminator Edition"));
    EXPECT_FALSE(drawn("nextbtn")) << "page 7 is the last";
    press("previousbtn");
    EXPECT_EQ(shop().no, 6);
    EXPECT_TRUE(model_shown(6));
    EXPECT_FALSE(model_shown(8)) << "the eighth model never shows";
}

TEST_F(ShopTest, TheModelOnShowTurns) {
    open_shop();
    const engine::SceneObject* model = world.scene().find("Gun1");
    ASSERT_TRUE(model);
    const glm::quat before = model->transform().rotation();
    world.run_for(0.5f);
    // The dot of two unit quaternions is the cosine of half the angle between them, and its sign
    // means nothing, hence the abs. Below 0.99 the model has turned by more than about 16 degrees
    // in the half second.
    EXPECT_LT(std::abs(glm::dot(before, model->transform().rotation())), 0.99f);
}

// A buy on page 2 (price 4000) with this much cash.
struct Purchase {
    int cash;
    int stored_key;  // "Gun2" before the buy
    bool bought;
    // Equals `cash` when the buy is refused.
    int cash_after;
    friend std::ostream& operator<<(std::ostream& os, const Purchase& p) {
        return os << "cash " << p.cash << ", Gun2 " << p.stored_key;
    }
};

class ShopBuy : public ShopTest, public testing::WithParamInterface<Purchase> {};

TEST_P(ShopBuy, CashAtOrAboveThePriceBuysTheRifleWithoutEquippingIt) {
    const Purchase p = GetParam();
    store().set(Earnings, p.cash);
    store().set("Gun2", p.stored_key);
    // Rifle 1 is in hand while rifle 2 is bought, so a buy that also equipped would show as a 2 in
    // this key.
    store().set(Gun, 1);
    open_shop();
    go_to_page(2);
    ASSERT_TRUE(drawn("buyStyle1")) << "a key of " << p.stored_key << " is not ownership";
    // Reading the sounds also clears them, so the next read holds only what the buy press played.
    sounds();
    press("buyStyle1");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"buttonSound"}));
    EXPECT_EQ(store().get(Earnings), p.cash_after);
    // A refused buy must leave the key exactly as stored, not reset it to 0.
    EXPECT_EQ(store().get("Gun2"), p.bought ? 1 : p.stored_key);
    EXPECT_EQ(store().get(Gun), 1) << "buying never equips";
    // The flag goes up on a refusal only; the click sound is the same either way.
    EXPECT_EQ(shop().coinbox, !p.bought);
    if (p.bought) {
        EXPECT_EQ(shop().money, p.cash_after);
        EXPECT_TRUE(drawn("equipStyle")) << "an owned rifle offers equip";
        EXPECT_FALSE(drawn("buyStyle1"));
    }
}

// The price itself is enough (4000 leaves 0) and one less is not (3999 stays 3999). In the last
// case a stored 2 does not count as owned, so the rifle is sold for 4000 of the 9000 and the key
// becomes 1.
INSTANTIATE_TEST_SUITE_P(AtBelowAndAbovePrice, ShopBuy,
                         testing::Values(Purchase{4000, 0, true, 0}, Purchase{4001, 0, true, 1},
                                         Purchase{3999, 0, false, 3999}, Purchase{-500, 0, false, -500},
                                         Purchase{9000, 2, true, 5000}));

TEST_F(ShopTest, TheNoticeShowsOnlyTheFrameUntilItIsClosed) {
    store().set(Earnings, 100);
    open_shop();
    // A middle page normally has both paging buttons, so their absence below is the notice's doing
    // and not that of a first or last page.
    go_to_page(3);
    press("buyStyle1");
    world.step();
    EXPECT_TRUE(drawn("notice"));
    for (const char* gone : {"nextbtn", "previousbtn", "buyStyle1", "priceStyle", "lblstyle", "backbtn",
                             "DescriptionTextstyle"})
        EXPECT_FALSE(drawn(gone)) << gone;
    // The labels of the figures stay while the figures themselves go.
    for (const char* kept : {"cashstyle", "labelBG", "DescriptionBG", "Descriptionstyle", "closestyle"})
        EXPECT_TRUE(drawn(kept)) << kept;
    sounds();
    press("closestyle");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"buttonSound"}));
    EXPECT_FALSE(drawn("notice"));
    EXPECT_EQ(shop().no, 3) << "back on the page it was opened from";
    EXPECT_EQ(store().get(Earnings), 100);
}

TEST_F(ShopTest, EquipWritesTheRifleAndTheButtonTurnsToEquipped) {
    // Ownership is stored up front, so page 4 offers equip without a buy.
    store().set("Gun4", 1);
    open_shop();
    EXPECT_EQ(store().get(Gun), 1) << "a fresh install has rifle 1 in hand";
    EXPECT_TRUE(drawn("equipedStyle"));
    go_to_page(4);
    sounds();
    press("equipStyle");
    EXPECT_EQ(store().get(Gun), 4);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"weaponEquipSound"}));
    EXPECT_TRUE(drawn("equipedStyle"));
    press("equipedStyle");
    // The equip sound was taken by the read above, so an empty list here means this press played
    // nothing.
    EXPECT_EQ(sounds(), (std::vector<std::string>{})) << "the equipped look is inert";
    press_times("previousbtn", 3);
    EXPECT_TRUE(drawn("equipStyle")) << "rifle 1 is no longer the one in hand";
}

TEST_F(ShopTest, SoundsPlayWithEffectsSwitchedOff) {
    store().set(game::keys::FX, 0);
    open_shop();
    sounds();
    press("nextbtn");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"buttonSound"}));
}

// What the shop makes of a stored "Gun" out of range.
struct StoredGun {
    // `after_start` is both the value expected in the store once the shop is open and the only
    // page that may look equipped.
    int stored, after_start;
    friend std::ostream& operator<<(std::ostream& os, const StoredGun& g) { return os << "Gun " << g.stored; }
};
class ShopStoredGun : public ShopTest, public testing::WithParamInterface<StoredGun> {};

TEST_P(ShopStoredGun, OnlyZeroIsRepairedAndNoPageShowsAnUnknownRifleAsEquipped) {
    const StoredGun g = GetParam();
    store().set(Gun, g.stored);
    // With every rifle owned, the equipped look depends on the "Gun" key alone.
    for (int n = 2; n <= 7; ++n) store().set(game::owned_rifle_key(n), 1);
    open_shop();
    EXPECT_EQ(store().get(Gun), g.after_start);
    for (int page = 1; page <= 7; ++page) {
        // A stored 8 stays 8 and matches no page, so all seven pages must lack the look; a stored
        // 3 must show it on page 3 and nowhere else.
        EXPECT_EQ(drawn("equipedStyle"), page == g.after_start) << "page " << page;
        // The last page has no next button to press.
        if (page < 7) press("nextbtn");
    }
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, ShopStoredGun,
                         testing::Values(StoredGun{0, 1}, StoredGun{8, 8}, StoredGun{-1, -1}, StoredGun{99, 99},
                                         StoredGun{3, 3}));

TEST_F(ShopTest, BackClicksThenLoadsTheMainMenuAfterItsWait) {
    open_shop();
    sounds();
    press("backbtn");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"buttonSound"}));
    // The two waits straddle the delay: the first ends 0.1 s short of it, the second 0.05 s past
    // it.
    world.run_for(game::Gun_Select::back_delay - 0.1f);
    EXPECT_EQ(world.scene().name(), game::scenes::GunSelection);
    world.run_for(0.15f);
    EXPECT_EQ(world.scene().name(), game::scenes::Newmenu);
    // Noted while the shop was being unloaded, so it can still be read after the main menu has
    // loaded.
    EXPECT_EQ(busy(), engine::BusyStyle::small);
}

}  // namespace
