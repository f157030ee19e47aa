// A purchase is all or nothing: a child process buys every campaign level and
// every rifle through the menus, with its progress written to a real file,
// and is killed at a random moment; the progress read back afterwards, as the
// next start of the game reads it, always holds exactly the cash that the
// purchases it records have left.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "content/scenes/scene_table.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/settings_store.hpp"
#include "game/menus/gun_select.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_names.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int starting_cash = 1'000'000;  // more than everything costs

// Taps the first button drawn with `style`; false when there is none.
bool press(test_support::World& world, std::string_view style) {
    for (const engine::DrawCommand& d : world.draw_list()) {
        if (d.kind != engine::DrawCommand::Kind::button || d.name != style) continue;
        world.tap(d.rect.center());
        return true;
    }
    return false;
}

// The child's whole life: every campaign level from the map, then every rifle from the shop.
[[noreturn]] void buy_everything(const fs::path& file) {
    test_support::World world;
    world.runtime.store().open(file, world.runtime.log);
    content::register_scenes(world.runtime.registry);
    engine::SettingsStore& store = world.runtime.store();
    for (int level = 2; level <= game::campaign_levels; ++level) {
        if (store.get(game::campaign_purchase_key(level)) == 1) continue;
        world.runtime.load_scene_now(std::string(game::scenes::CampaignSelection));
        world.step();
        press(world, "levelstyle" + std::to_string(level));
        press(world, "buytyle");
    }
    world.runtime.load_scene_now(std::string(game::scenes::GunSelection));
    world.step();
    for (int page = 1; page <= game::shop_pages; ++page) {
        press(world, "buyStyle1");
        press(world, "nextbtn");
    }
    _exit(0);
}

// Cash left plus what the recorded purchases cost: the starting cash when nothing was lost.
int cash_accounted_for(const engine::SettingsStore& store) {
    int total = store.get(game::keys::Earnings);
    for (const game::CampaignLevel& level : game::campaign_table())
        if (store.get(game::campaign_purchase_key(level.number)) == 1) total += level.price;
    for (int page = 2; page <= game::shop_pages; ++page)
        if (game::rifle_owned(store, page)) total += game::shop_rifles[static_cast<std::size_t>(page - 1)].price;
    return total;
}

int purchases(const engine::SettingsStore& store) {
    int count = 0;
    for (int level = 2; level <= game::campaign_levels; ++level)
        count += store.get(game::campaign_purchase_key(level)) == 1;
    for (int page = 2; page <= game::shop_pages; ++page) count += game::rifle_owned(store, page);
    return count;
}
constexpr int everything = game::campaign_levels - 1 + game::shop_pages - 1;

class PurchaseKillTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("wildscope-kill-" + std::to_string(getpid()));
        fs::create_directories(folder);
        file = folder / "settings.txt";
        // The menus' pictures and models are made once here, so every child starts buying at once.
        test_support::World warm;
        content::register_scenes(warm.runtime.registry);
        warm.runtime.load_scene_now(std::string(game::scenes::CampaignSelection));
        warm.step();
        warm.runtime.load_scene_now(std::string(game::scenes::GunSelection));
        warm.step();
    }
    void TearDown() override { fs::remove_all(folder); }

    // A player with plenty of cash, every map button open and nothing bought.
    void start_over() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Log log;
        engine::SettingsStore store;
        store.open(file, log);
        store.set(game::keys::Earnings, starting_cash);
        store.set(game::keys::LastLevel, game::campaign_levels + 1);
    }

    // Runs a child and kills it after `delay`, unless it has finished by then.
    void run_child(std::chrono::microseconds delay) {
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) buy_everything(file);
        const auto deadline = Clock::now() + delay;
        int status = 0;
        while (Clock::now() < deadline) {
            if (waitpid(child, &status, WNOHANG) == child) return;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }

    fs::path folder, file;
};

TEST_F(PurchaseKillTest, CashAndOwnershipAgreeAfterAKillAtAnyMoment) {
    // One undisturbed child says how long buying everything takes. Each later child is killed
    // within the time of a few purchases and the next one goes on from what it left.
    start_over();
    const auto begun = Clock::now();
    run_child(std::chrono::seconds(30));
    const auto whole_run = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun);
    {
        engine::Log log;
        engine::SettingsStore store;
        store.open(file, log);
        ASSERT_EQ(purchases(store), everything) << "the undisturbed child did not buy everything";
        ASSERT_EQ(cash_accounted_for(store), starting_cash);
    }

    std::mt19937 random(20261225);
    constexpr int purchases_per_round = 3;  // about
    std::uniform_int_distribution<long> moment(0, whole_run.count() * purchases_per_round / everything);
    constexpr int rounds = 40;
    int interrupted = 0;  // rounds that ended with some, but not all, of the purchases made
    start_over();
    for (int round = 0; round < rounds; ++round) {
        run_child(std::chrono::microseconds(moment(random)));
        engine::Log log;
        engine::SettingsStore store;
        store.open(file, log);  // as the next start of the game reads it
        ASSERT_EQ(cash_accounted_for(store), starting_cash) << "round " << round;
        const int made = purchases(store);
        interrupted += made > 0 && made < everything;
        if (made == everything) start_over();
    }
    EXPECT_GT(interrupted, 0) << "no kill landed in the middle of the buying";
}

}  // namespace
