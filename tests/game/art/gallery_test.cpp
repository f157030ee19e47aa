// The gallery scene: everything on show, within a level's triangle budget,
// the animals changing clips, and the view turning with a drag.
#include <gtest/gtest.h>

#include <string>

#include "content/art/animal.hpp"
#include "content/art/art_object.hpp"
#include "content/art/rifle.hpp"
#include "content/scenes/gallery.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/camera.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

// Each test gets a gallery scene freshly built through the world fixture and stepped once, so that
// it is running before anything is looked at. The tests find objects by name, drive the scene with
// simulated time and touches, and read the result back from the animation clips and the main
// camera's transform.
class Gallery : public test_support::WorldTest {
protected:
    void SetUp() override {
        world.build(content::build_gallery, "gallery");
        world.step();
    }
    engine::Animation& animation_of(content::art::AnimalKind kind) {
        engine::SceneObject* model = world.scene().find(content::art::animal_name(kind));
        EXPECT_NE(model, nullptr);
        return *model->get_component<engine::Animation>();
    }
};

TEST_F(Gallery, ShowsEveryAnimalAndRifleWithinALevelsTriangles) {
    for (content::art::AnimalKind kind : content::art::animal_kinds)
        EXPECT_TRUE(animation_of(kind).is_playing(std::string(content::art::animal_clip_names(kind).front())));
    for (int n = 1; n <= content::art::rifle_count; ++n)
        EXPECT_NE(world.scene().find("Gun" + std::to_string(n)), nullptr) << n;
    ASSERT_NE(engine::Camera::main(world.scene()), nullptr);
    std::size_t triangles = 0;
    // Sums from the roots alone: triangles_below takes in an object's descendants, so adding the
    // children too would count them twice.
    for (const auto& object : world.scene().objects())
        if (!object->transform().parent()) triangles += content::art::triangles_below(*object);
    EXPECT_LT(triangles, 50000u);
}

TEST_F(Gallery, AnimalsMoveOnToTheirNextClip) {
    engine::Animation& stag = animation_of(content::art::AnimalKind::stag);
    const std::string second(content::art::animal_clip_names(content::art::AnimalKind::stag)[1]);
    EXPECT_FALSE(stag.is_playing(second));
    world.run_for(4.5f);
    // Playing is not enough: the weight must have reached exactly 1 as well, so a blend still
    // under way at 4.5 s fails.
    EXPECT_TRUE(stag.is_playing(second));
    EXPECT_EQ(stag.weight(second), 1.0f);
}

TEST_F(Gallery, ADragOrbitsTheCameraRoundTheRow) {
    engine::Transform& eye = engine::Camera::main(world.scene())->transform();
    // Copied by value, because eye refers to the live transform that the drag is about to move.
    const glm::vec3 p1 = eye.position(), d1 = eye.forward();
    world.touch_down(0, {400, 300});
    world.step();
    world.touch_move(0, {600, 260});
    world.step();
    world.touch_up(0);
    world.step();
    const glm::vec3 p2 = eye.position(), d2 = eye.forward();
    EXPECT_GT(glm::distance(p1, p2), 2.0f) << "the view turned";

    // Orbiting, both views look through one point, at the same distance from it.
    const glm::vec3 w = p1 - p2;
    // Closest points of the two view lines, for unit directions that are not parallel (1 - b * b
    // would be 0). From (0,0,-5) looking along +z and (-5,0,0) looking along +x, b = 0, d = -5 and
    // e = 5, so s = t = 5 and both points are the origin.
    const float b = glm::dot(d1, d2), d = glm::dot(d1, w), e = glm::dot(d2, w);
    const float s = (b * e - d) / (1 - b * b), t = (e - b * d) / (1 - b * b);
    const glm::vec3 on1 = p1 + s * d1, on2 = p2 + t * d2;
    EXPECT_LT(glm::distance(on1, on2), 0.01f);
    EXPECT_NEAR(s, t, 0.01f);
    EXPECT_GT(s, 3.0f) << "in front of the camera";
}

}  // namespace
