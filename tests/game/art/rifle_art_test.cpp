// The seven rifles: the parts and points the rifle component uses, the four
// clips of the firing cycle doing what their names say at the moments the cycle
// reads them, distinct silhouettes, and the budget of triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/art/art_object.hpp"
#include "content/art/effects.hpp"
#include "content/art/rifle.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "tests/game/art/art_checks.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using content::art::RifleModel;

// Builds the rifles one at a time into a fixture world and measures the parts, clips and meshes
// that come back. A RifleModel points at objects living in the scene, so each test is done with
// one rifle before it builds the next and keeps plain numbers or cells for comparing them. Clips
// are posed through the shared art checks, after which positions are read in the root's space or
// the part's own. The shot effects at the end use a world of their own.
class RifleArt : public test_support::WorldTest {
protected:
    RifleModel build(int number) {
        world.build(
            [this, number](engine::Scene& scene) { built_ = content::art::build_rifle(number, scene.create("Gun")); },
            "Rifle" + std::to_string(number));
        return built_;
    }

    // The box round every mesh of the rifle, in the root's space.
    static engine::Bounds outline(const RifleModel& r) {
        engine::Bounds box;
        std::vector<engine::MeshRenderer*> renderers;
        r.root->get_components_in_children(renderers);
        const glm::mat4 to_root = r.root->transform().world_to_local();
        for (const engine::MeshRenderer* m : renderers) {
            // Takes a vertex from the mesh's space to the world and from there into the root's,
            // read right to left. The box therefore does not depend on where the rifle stands.
            const glm::mat4 to = to_root * m->transform().local_to_world();
            for (const glm::vec3& p : m->mesh->positions) box.encapsulate(glm::vec3(to * glm::vec4(p, 1)));
        }
        return box;
    }

    static glm::vec3 in_root(const RifleModel& r, const engine::SceneObject& o) {
        return r.root->transform().inverse_transform_point(o.transform().position());
    }

private:
    // Carries the model out of the scene-building callback, so that build can return it.
    RifleModel built_;
};

TEST_F(RifleArt, EachRifleHasItsPartsPointsAndFourClipsWithinBudget) {
    for (int n = 1; n <= content::art::rifle_count; ++n) {
        SCOPED_TRACE("rifle " + std::to_string(n));
        const RifleModel r = build(n);
        for (const char* name :
             {"weapon", "stock", "receiver", "barrel", "scope", "bolt", "magazine", "muzzle", "ShellSpawn"})
            EXPECT_NE(r.root->transform().find_descendant(name), nullptr) << name;
        ASSERT_EQ(r.animation, r.root->get_component<engine::Animation>());
        for (const char* clip : {"Idle", "Shoot", "Bolt", "Reload"}) {
            ASSERT_TRUE(r.animation->has_clip(clip)) << clip;
            EXPECT_EQ(art_checks::timing(*r.animation, clip).loops, std::string(clip) == "Idle") << clip;
        }
        EXPECT_EQ(r.animation->default_clip, "Idle");

        // The muzzle point is at the very front; the ejection port to the right of the bore.
        const engine::Bounds box = outline(r);
        EXPECT_NEAR(in_root(r, *r.muzzle).z, box.max.z, 0.01f);
        EXPECT_GT(in_root(r, *r.shell_spawn).x, 0.0f);
        // Compared exactly, so any turn between the root and the port that tilts this axis fails,
        // however small.
        EXPECT_EQ(r.shell_spawn->transform().right(), r.root->transform().right());

        std::vector<engine::MeshRenderer*> renderers;
        r.root->get_components_in_children(renderers);
        std::size_t triangles = 0;
        for (const engine::MeshRenderer* m : renderers) {
            art_checks::expect_well_formed(*m->mesh);
            triangles += m->mesh->triangle_count();
        }
        EXPECT_GE(triangles, 300u);
        EXPECT_LE(triangles, 800u);
    }
}

TEST_F(RifleArt, ClipsMoveThePartsWhenTheFiringCycleLooks) {
    for (int n = 1; n <= content::art::rifle_count; ++n) {
        SCOPED_TRACE("rifle " + std::to_string(n));
        const RifleModel r = build(n);
        engine::Animation& a = *r.animation;
        // The rest positions must be read before the first clip is posed, because posing moves
        // these same transforms. The muzzle is taken in the root's space so that movement of any
        // part between the two counts; the bolt and magazine are taken relative to their parents,
        // which keeps the kick of the whole rifle out of their figures.
        const glm::vec3 muzzle_rest = in_root(r, *r.muzzle);
        const glm::vec3 bolt_rest = r.bolt->transform().local_position();
        const glm::vec3 magazine_rest = r.magazine->transform().local_position();

        // Shoot: early in the clip the rifle has kicked back and its muzzle climbed.
        art_checks::pose_at(a, "Shoot", art_checks::timing(a, "Shoot"), 0.1f);
        const glm::vec3 kicked = in_root(r, *r.muzzle);
        EXPECT_LT(kicked.z, muzzle_rest.z - 0.03f);
        EXPECT_GT(kicked.y, muzzle_rest.y + 0.02f);

        // Bolt: back when the cycle throws the case out (0.35 of the clip), home at the end.
        const art_checks::ClipTiming bolt = art_checks::timing(a, "Bolt");
        art_checks::pose_at(a, "Bolt", bolt, 0.35f);
        EXPECT_LT(r.bolt->transform().local_position().z, bolt_rest.z - 0.04f);
        art_checks::pose_at(a, "Bolt", bolt, 1.0f);
        EXPECT_NEAR(glm::distance(r.bolt->transform().local_position(), bolt_rest), 0.0f, 1e-3f);

        // Reload: the magazine is out and well below the rifle midway, seated again by 0.9.
        const art_checks::ClipTiming reload = art_checks::timing(a, "Reload");
        art_checks::pose_at(a, "Reload", reload, 0.45f);
        EXPECT_LT(r.magazine->transform().local_position().y, magazine_rest.y - 0.15f);
        art_checks::pose_at(a, "Reload", reload, 0.9f);
        EXPECT_LT(glm::distance(r.magazine->transform().local_position(), magazine_rest), 0.01f);
    }
}

TEST_F(RifleArt, SilhouettesDifferAndTheLastIsTheHeaviest) {
    // Each rifle's side view as the set of 2 cm cells (z along the barrel, y up) its faces cover.
    const auto side_view = [](const RifleModel& r) {
        // A set, so a cell touched by many samples or faces counts once.
        std::set<std::pair<int, int>> cells;
        std::vector<engine::MeshRenderer*> renderers;
        r.root->get_components_in_children(renderers);
        const glm::mat4 to_root = r.root->transform().world_to_local();
        for (const engine::MeshRenderer* m : renderers) {
            const glm::mat4 to = to_root * m->transform().local_to_world();
            const engine::Mesh& mesh = *m->mesh;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const glm::vec3 p0(to * glm::vec4(mesh.positions[mesh.indices[i]], 1));
                const glm::vec3 p1(to * glm::vec4(mesh.positions[mesh.indices[i + 1]], 1));
                const glm::vec3 p2(to * glm::vec4(mesh.positions[mesh.indices[i + 2]], 1));
                const float longest = std::max({glm::distance(p0, p1), glm::distance(p1, p2), glm::distance(p2, p0)});
                // Samples lie at most 5 mm apart along an edge, a quarter of a cell, so that faces
                // leave no holes in the view. A longest edge of 0.052 gives 1 + 10 = 11 steps of
                // 4.7 mm. The added 1 also keeps a face of no size from dividing by 0.
                const int steps = 1 + static_cast<int>(longest / 0.005f);
                // Keeping u + v within steps holds the samples inside the triangle; without that
                // limit they would fill the parallelogram on its two edges. Both bounds are
                // inclusive, so the edges and corners are sampled too.
                for (int u = 0; u <= steps; ++u)
                    for (int v = 0; u + v <= steps; ++v) {
                        const glm::vec3 p = p0 + (p1 - p0) * (static_cast<float>(u) / static_cast<float>(steps)) +
                                            (p2 - p0) * (static_cast<float>(v) / static_cast<float>(steps));
                        // floor rather than a plain cast, which rounds toward 0 and would merge
                        // the cells on either side of it: y = -0.01 belongs in cell -1, not 0.
                        // Leaving out x is what flattens the rifle into its side view.
                        cells.insert(
                            {static_cast<int>(std::floor(p.z / 0.02f)), static_cast<int>(std::floor(p.y / 0.02f))});
                    }
            }
        }
        return cells;
    };
    std::vector<std::set<std::pair<int, int>>> views;
    std::vector<float> lengths;
    std::vector<std::size_t> triangles;
    for (int n = 1; n <= content::art::rifle_count; ++n) {
        const RifleModel r = build(n);
        views.push_back(side_view(r));
        lengths.push_back(outline(r).size().z);
        triangles.push_back(content::art::triangles_below(*r.root));
    }
    for (std::size_t i = 0; i < views.size(); ++i)
        for (std::size_t j = i + 1; j < views.size(); ++j) {
            std::size_t both = 0;
            // count on a set is 0 or 1, so this adds up the cells the two views share.
            for (const auto& cell : views[i]) both += views[j].count(cell);
            const std::size_t either = views[i].size() + views[j].size() - both;
            // The share of all covered cells that belong to just one of the two rifles. Views of
            // 100 and 110 cells with 90 in common cover 120, and 30 / 120 = 0.25 passes; with 95
            // in common it is 20 / 115 = 0.17 and fails.
            EXPECT_GT(static_cast<float>(either - both) / static_cast<float>(either), 0.2f)
                << "rifles " << i + 1 << " and " << j + 1 << " look alike side on";
        }
    // The last rifle must be strictly longer than each of the others. The bound i + 1 stops short
    // of comparing it with itself.
    for (std::size_t i = 0; i + 1 < lengths.size(); ++i) EXPECT_GT(lengths.back(), lengths[i]) << "rifle " << i + 1;
    EXPECT_GT(triangles.back(), triangles.front());
}

TEST_F(RifleArt, ANumberOutOfRangeIsLoggedAndBuildsTheNearest) {
    const RifleModel r = build(9);
    // The model has to come back complete enough to use, clips included, even though the number
    // was refused in the log.
    EXPECT_TRUE(r.animation->has_clip("Reload"));
    EXPECT_TRUE(world.runtime.log.contains("rifle 9 does not exist"));
}

TEST(ShotEffects, CaseAndPuffAreSmallWellFormedMeshes) {
    const content::art::MeshPtr shell = content::art::spent_case_mesh();
    art_checks::expect_well_formed(*shell);
    // The case lies along z: its length is measured there and its diameter across x.
    EXPECT_NEAR(shell->bounds().size().z, content::art::spent_case_length, 1e-3f);
    EXPECT_NEAR(shell->bounds().size().x, content::art::spent_case_diameter, 1e-3f);

    test_support::World world;
    engine::Animation* puff = nullptr;
    world.build([&](engine::Scene& scene) {
        // Keeps the address of the animation the builder returns by reference; the pointer is good
        // for as long as the world above holds the scene.
        puff = &content::art::build_impact_puff(scene.create("Puff"), content::art::wood_puff, 4);
    });
    world.step();
    EXPECT_TRUE(puff->is_playing("puff"));
    std::vector<engine::MeshRenderer*> shards;
    puff->object().get_components_in_children(shards);
    // Has to hold before front() is used below. Four is the number of shards asked for above.
    ASSERT_GE(shards.size(), 4u);
    const float start = glm::length(shards.front()->transform().local_position());
    world.run_for(content::art::puff_seconds * 0.5f);
    EXPECT_GT(glm::length(shards.front()->transform().local_position()), start + 0.1f) << "shards fly out";
    // With the half run before, this goes to one and a half times puff_seconds, well past the end
    // of the clip. The small scale must still be there after the clip has stopped.
    world.run_for(content::art::puff_seconds);
    EXPECT_FALSE(puff->is_playing("puff"));
    EXPECT_LT(shards.front()->transform().local_scale().x, 0.05f) << "and shrink away";
}

}  // namespace
