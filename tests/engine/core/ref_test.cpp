// Refs and the life tokens behind them: every copy of a Ref reads null from the moment its
// target is destroyed, made before or after, and a token may outlive the memory of its thing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/scene.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using test_support::WorldTest;

TEST_F(WorldTest, EveryCopyOfARefReadsNullOnceItsTargetIsDestroyed) {
    world.build([](engine::Scene& s) {
        s.create("stag");
        s.create("doe");
    });
    SceneObject* stag = world.scene().find("stag");
    SceneObject* doe = world.scene().find("doe");
    Ref<SceneObject> first = stag;
    Ref<SceneObject> copied = first;
    Ref<SceneObject> assigned = doe;
    assigned = copied;  // lets go of the doe's token, holds the stag's
    Ref<SceneObject> moved_from = stag;
    Ref<SceneObject> moved = std::move(moved_from);
    Ref<SceneObject> doe_ref = doe;
    EXPECT_EQ(assigned.get(), stag);

    world.scene().destroy(*stag);
    for (const Ref<SceneObject>* r : {&first, &copied, &assigned, &moved}) EXPECT_FALSE(*r);
    EXPECT_FALSE(Ref<SceneObject>(stag)) << "a Ref made after the destroy reads null too";
    EXPECT_EQ(doe_ref.get(), doe) << "the other object's Refs are untouched";
    EXPECT_FALSE(stag->alive());
    EXPECT_TRUE(doe->alive());
}

TEST_F(WorldTest, RefsOutliveTheMemoryOfWhatTheyPointedAt) {
    // The objects are freed at the end of the frame; the Refs go on reading null, and the
    // tokens they hold are let go of safely afterwards, in any order.
    world.build([](engine::Scene& s) {
        for (int i = 0; i < 50; ++i) s.create("case" + std::to_string(i));
    });
    std::vector<Ref<SceneObject>> refs;
    for (const auto& o : world.scene().objects()) refs.emplace_back(o.get());
    for (const auto& o : world.scene().objects()) world.scene().destroy(*o);
    world.step();
    ASSERT_EQ(world.scene().objects().size(), 0u);
    for (const auto& r : refs) EXPECT_FALSE(r);
    // New objects reuse the freed memory; the old Refs still read null.
    world.scene().create("newcomer");
    for (const auto& r : refs) EXPECT_EQ(r.get(), nullptr);
    refs.erase(refs.begin() + 10, refs.begin() + 30);
    refs.clear();
}

TEST_F(WorldTest, TagsReadAndCompareAsTheirWords) {
    world.build([](engine::Scene& s) {
        s.create("a").tag = "Bullet";
        s.create("b").tag = std::string("Bul") + "let";
        s.create("c");
    });
    engine::Scene& scene = world.scene();
    const engine::Tag& a = scene.find("a")->tag;
    EXPECT_EQ(a, scene.find("b")->tag) << "the same word, however it was made";
    EXPECT_EQ(a, "Bullet");
    EXPECT_EQ(a, std::string_view("Bullet"));
    EXPECT_NE(a, scene.find("c")->tag);
    EXPECT_EQ(scene.find("c")->tag, "Untagged");
    const std::string copied = a;
    EXPECT_EQ(copied, "Bullet");
    EXPECT_EQ(scene.find_all_with_tag("Bullet").size(), 2u);
}

}  // namespace
