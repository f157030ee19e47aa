// Scene objects: finding, destroying, spawning templates, messages and loads.
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using test_support::WorldTest;

// Counts its hooks so tests can see what reached it.
struct Probe : engine::Component {
    // Only the hooks below raise these counters, so a zero means a hook never ran and a one means
    // it ran exactly once.
    int created = 0, started = 0, frames = 0, destroyed = 0;
    int speed = 0;              // a field a builder sets
    // No test gives speed the value -1, so -1 here means on_create has not run, while 0 would mean
    // it ran before the builder had set the field.
    int speed_at_create = -1;   // what on_create saw
    void on_create() override {
        ++created;
        // Copies the value at the moment of the hook, so a speed set afterwards cannot hide a hook
        // that ran too early.
        speed_at_create = speed;
    }
    void on_start() override { ++started; }
    void on_frame() override { ++frames; }
    void on_destroy() override { ++destroyed; }
};

// Returning false for other messages is what lets send_message report that nobody answered, and
// shots shows whether the hook was reached.
struct Shooter : engine::Component {
    int shots = 0;
    bool on_message(std::string_view message) override {
        if (message != "Shoot") return false;
        ++shots;
        return true;
    }
};

TEST_F(WorldTest, BuilderFieldsAreSetBeforeOnCreate) {
    Probe* probe = nullptr;
    world.build([&](engine::Scene& s) {
        probe = &s.create("a").add_component<Probe>();
        // The field is set after add_component has returned, so on_create has to wait until the
        // builder is done for speed_at_create to read 7.
        probe->speed = 7;
    });
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->speed_at_create, 7);
    EXPECT_EQ(probe->started, 0);  // start waits for the first frame
    world.step();
    EXPECT_EQ(probe->started, 1);
    EXPECT_EQ(probe->frames, 1);
}

TEST_F(WorldTest, InactiveObjectsAreCreatedWhenFirstActivated) {
    Probe* probe = nullptr;
    engine::SceneObject* group = nullptr;
    world.build([&](engine::Scene& s) {
        group = &s.create("group");
        probe = &s.create("wolf", group).add_component<Probe>();
        // Only the parent is switched off. The probe on "wolf" is inactive through its group, and
        // because this happens inside the builder its on_create has not run yet.
        group->set_active(false);
    });
    world.step(3);
    EXPECT_EQ(probe->created, 0);
    EXPECT_EQ(probe->frames, 0);
    group->set_active(true);
    // on_create runs inside set_active, before any step, while on_start still waits for the next
    // frame.
    EXPECT_EQ(probe->created, 1);
    world.step();
    EXPECT_EQ(probe->started, 1);
    EXPECT_EQ(probe->frames, 1);
}

TEST_F(WorldTest, FindSeesActiveObjectsUnlessAskedForInactiveOnes) {
    world.build([](engine::Scene& s) {
        s.create("Duck10").tag = "duck";
        auto& hidden = s.create("Duck11");
        hidden.tag = "duck";
        hidden.add_component<Probe>();
        hidden.set_active(false);
        s.create("Stag").add_component<Probe>();
    });
    auto& scene = world.scene();
    EXPECT_NE(scene.find("Duck10"), nullptr);
    EXPECT_EQ(scene.find("Duck11"), nullptr);
    EXPECT_NE(scene.find("Duck11", true), nullptr);
    EXPECT_EQ(scene.find("duck10"), nullptr);  // names are case-sensitive
    // Both ducks carry the tag, so a count of 1 shows that the inactive Duck11 is left out.
    EXPECT_EQ(scene.find_all_with_tag("duck").size(), 1u);
    EXPECT_EQ(scene.find_with_tag("duck")->name, "Duck10");
    EXPECT_EQ(scene.find_components<Probe>().size(), 1u);
    EXPECT_EQ(scene.find_components<Probe>(true).size(), 2u);
    // Duck11 was created before Stag, so getting Stag shows that the search skips inactive objects
    // and does not simply return the first one made.
    EXPECT_EQ(scene.find_component<Probe>()->object().name, "Stag");
}

// The lists a search by type keeps stay right as components come and go after the first
// search: spawned ones join in creation order (a derived type under its base as well), and
// destroyed ones leave at once and for good.
struct FastProbe : Probe {};

TEST_F(WorldTest, SearchesByTypeFollowSpawnsAndDestroysAfterTheFirstSearch) {
    world.build([](engine::Scene& s) { s.create("first").add_component<Probe>(); });
    engine::Scene& scene = world.scene();
    // Searches afresh on each call and returns names instead of pointers, so a result can still be
    // compared after its components are freed, and the comparison covers order too.
    const auto names = [&scene] {
        std::vector<std::string> found;
        for (const Probe* p : scene.find_components<Probe>()) found.push_back(p->object().name);
        return found;
    };
    ASSERT_EQ(names(), std::vector<std::string>{"first"});
    // Searching for the derived type while none exists matters: the spawn below must then show up
    // under a type that was already searched and found empty.
    EXPECT_EQ(scene.find_component<FastProbe>(), nullptr);

    scene.spawn([](engine::SceneObject& o) { o.add_component<FastProbe>(); }, "fast", {0, 0, 0});
    scene.create("later").add_component<Probe>();
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "fast", "later"}));
    ASSERT_NE(scene.find_component<FastProbe>(), nullptr);
    EXPECT_EQ(scene.find_component<FastProbe>()->object().name, "fast");

    scene.destroy(*scene.find("first"));
    EXPECT_EQ(names(), (std::vector<std::string>{"fast", "later"}));
    world.step();  // the destroyed one is freed: no list may still point at it
    // This destroys the component alone and leaves its object. It has to leave the lists of both
    // FastProbe and its base Probe.
    scene.destroy(*scene.find_component<FastProbe>());
    world.step();
    EXPECT_EQ(names(), std::vector<std::string>{"later"});
    EXPECT_EQ(scene.find_component<FastProbe>(), nullptr);
    // Passing true counts inactive components as well, so a destroyed probe that was merely hidden
    // from the plain search would make this 2 or more.
    EXPECT_EQ(scene.find_components<Probe>(true).size(), 1u);
}

TEST_F(WorldTest, DestroyCutsHooksAtOnceAndFreesAtTheEndOfTheFrame) {
    Probe* parent_probe = nullptr;
    Probe* child_probe = nullptr;
    world.build([&](engine::Scene& s) {
        auto& parent = s.create("bullet");
        parent_probe = &parent.add_component<Probe>();
        child_probe = &s.create("trail", &parent).add_component<Probe>();
    });
    world.step();
    // The Ref handles are taken before the destroy, because they can read null afterwards, which a
    // raw pointer such as child_probe cannot do.
    engine::Ref<engine::SceneObject> bullet = world.scene().find("bullet");
    engine::Ref<Probe> child = child_probe;
    world.scene().destroy(*bullet);
    EXPECT_FALSE(bullet);  // reads null at once
    EXPECT_FALSE(child);   // children go with it
    EXPECT_EQ(world.scene().find("trail"), nullptr);
    // object_count drops at once, whereas objects() is checked only after the step that frees the
    // destroyed pair.
    EXPECT_EQ(world.scene().object_count(), 0u);
    world.step();
    EXPECT_EQ(world.scene().objects().size(), 0u);
}

TEST_F(WorldTest, DelayedDestroyCountsScaledGameTime) {
    world.build([](engine::Scene& s) { s.create("case"); });
    // The delay is 0.5 game seconds. 0.4 pass, the pause adds 0, and the last 0.15 bring the total
    // to 0.55. The checks stand clear of the exact moment, so frame rounding does not decide them.
    world.scene().destroy(*world.scene().find("case"), 0.5f);
    world.run_for(0.4f);
    EXPECT_NE(world.scene().find("case"), nullptr);
    world.runtime.time.time_scale = 0;  // paused: the delay stands still
    world.run_for(1.0f);
    EXPECT_NE(world.scene().find("case"), nullptr);
    world.runtime.time.time_scale = 1;
    world.run_for(0.15f);
    EXPECT_EQ(world.scene().find("case"), nullptr);
}

TEST_F(WorldTest, OnDestroyRunsOnceAtTheEndOfTheFrame) {
    // Reports through a pointer to an int in the test, because a counter inside the component
    // would be freed together with it.
    struct Counted : engine::Component {
        // on_destroy dereferences this without a check, so it must be set before the component is
        // destroyed; the builder does so straight after adding it.
        int* destroyed = nullptr;
        void on_destroy() override { ++*destroyed; }
    };
    int destroyed = 0;
    world.build([&](engine::Scene& s) { s.create("a").add_component<Counted>().destroyed = &destroyed; });
    auto& object = *world.scene().find("a");
    // The component is marked first and its object second, so on_destroy could be reached by two
    // routes in the same frame.
    world.scene().destroy(*object.get_component<Counted>());
    world.scene().destroy(object);  // the object too: still one on_destroy
    EXPECT_EQ(destroyed, 0);
    world.step();
    EXPECT_EQ(destroyed, 1);
    world.step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(WorldTest, SpawnedTemplateSetsFieldsBeforeOnCreate) {
    world.build([](engine::Scene&) {});
    // The template runs once for each spawn on a new root. The fields it sets must be in place
    // before on_create, as with a scene builder.
    const engine::Prefab bullet = [](engine::SceneObject& root) {
        root.tag = "Bullet";
        root.add_component<Probe>().speed = 900;
        root.scene().create("tip", &root).transform().set_local_position({0, 0, 1});
    };
    // A yaw of 90 degrees turns local +z into +x, so the tip at local (0, 0, 1) ends up at (1 + 1,
    // 2, 3) = (2, 2, 3). Without the rotation it would be at (1, 2, 4).
    auto& a = world.scene().spawn(bullet, "Bullet", {1, 2, 3}, engine::euler_to_quat({0, 90, 0}));
    auto& b = world.scene().spawn(bullet, "Bullet", {4, 5, 6});
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.get_component<Probe>()->speed_at_create, 900);
    EXPECT_EQ(a.tag, "Bullet");
    const glm::vec3 tip = a.transform().find_descendant("tip")->position();
    EXPECT_NEAR(tip.x, 2.0f, 1e-5f);  // the child follows the spawn rotation
    EXPECT_NEAR(tip.z, 3.0f, 1e-5f);
    EXPECT_EQ(world.scene().find_all_with_tag("Bullet").size(), 2u);
}

TEST_F(WorldTest, NamedMessagesReachOnlyComponentsThatAnswerThem) {
    Shooter* shooter = nullptr;
    world.build([&](engine::Scene& s) {
        auto& handler = s.create("handler");
        shooter = &handler.add_component<Shooter>();
        // Probe does not override on_message, so its presence checks that a component without an
        // answer neither handles the message nor gets in the way.
        handler.add_component<Probe>();
    });
    auto& handler = *world.scene().find("handler");
    EXPECT_TRUE(handler.send_message("Shoot"));
    EXPECT_FALSE(handler.send_message("Reload"));
    shooter->set_enabled(false);
    EXPECT_FALSE(handler.send_message("Shoot"));
    // The count stays at 1 after the third message, so the disabled component was not called at
    // all.
    EXPECT_EQ(shooter->shots, 1);
}

TEST_F(WorldTest, SceneLoadsReplaceEverythingButSurvivorsAtTheEndOfTheFrame) {
    auto& rt = world.runtime;
    Probe* survivor = nullptr;
    // The order of registration gives the build index: "Menu" becomes 0 and "Level1" becomes 1.
    rt.registry.add("Menu", [&](engine::Scene& s) {
        s.create("menu").add_component<Probe>();
        auto& ads = s.create("ads");
        ads.survive_loads = true;
        survivor = &ads.add_component<Probe>();
    });
    rt.registry.add("Level1", [](engine::Scene& s) { s.create("level"); });
    ASSERT_TRUE(rt.load_scene_now("Menu"));
    EXPECT_EQ(rt.scene().build_index(), 0);
    world.step();

    // The asking component keeps running for the rest of the frame.
    struct Loader : engine::Component {
        // Points at a local of the test, because the Loader goes away with "menu" when the load is
        // carried out.
        bool* ran_after = nullptr;
        void on_frame() override {
            // The request is only noted here. The line below still finds "menu" because the swap
            // waits for the end of the frame.
            runtime().load_scene("Level1");
            *ran_after = scene().find("menu") != nullptr;
        }
    };
    bool ran_after = false;
    rt.scene().find("menu")->add_component<Loader>().ran_after = &ran_after;
    world.step();  // the loader starts, asks and finishes its frame
    EXPECT_TRUE(ran_after);
    EXPECT_EQ(rt.scene().name(), "Level1");
    EXPECT_EQ(rt.scene().build_index(), 1);
    EXPECT_EQ(rt.scene().find("menu"), nullptr);
    ASSERT_NE(rt.scene().find("ads"), nullptr);
    // The pointer from the Menu builder is still good because the "ads" object itself is carried
    // over, not rebuilt.
    EXPECT_EQ(survivor->created, 1);  // survivors are not created again
    EXPECT_EQ(survivor->destroyed, 0);
}

TEST_F(WorldTest, LoadingASceneTheBuildLacksIsLoggedAndChangesNothing) {
    world.runtime.registry.add("Newmenu", [](engine::Scene& s) { s.create("logo"); });
    world.runtime.load_scene_now("Newmenu");
    // Both ways of asking are tried, by name and by index, and each leaves its own message in the
    // log.
    world.runtime.load_scene("Level9");
    world.runtime.load_scene(42);
    EXPECT_FALSE(world.runtime.load_pending());
    // A step would carry out a pending load at its end, so the scene name is checked after it.
    world.step();
    EXPECT_EQ(world.runtime.scene().name(), "Newmenu");
    EXPECT_NE(world.scene().find("logo"), nullptr);
    EXPECT_TRUE(world.runtime.log.contains("\"Level9\" is not in the build"));
    EXPECT_TRUE(world.runtime.log.contains("build index 42 is not in the build"));
}

}  // namespace
