// Shaders looked up by name, and materials shared between mesh renderers or
// copied for one of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/world/camera.hpp"
#include "engine/world/material.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Shader;

// Lookup is exact: a missing space, a different case or a trailing space each gives null and not a
// near match.
TEST(ShaderRegistry, FindsTheGameShadersByTheirExactName) {
    for (const char* name : {"Standard", "Skybox/Gradient", "Image Effects/Night Vision"}) {
        const auto shader = Shader::find(name);
        // Fatal, because the next line reads the name through the pointer.
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->name(), name);
    }
    for (const char* missing : {"Image Effects/NightVision", "standard", "Standard ", ""})
        EXPECT_EQ(Shader::find(missing), nullptr) << '"' << missing << '"';
}

TEST(ShaderRegistry, AddingANameTwiceGivesTheSameShader) {
    // The registry is reached through static functions and belongs to no scene, so the probe's
    // name is chosen to keep clear of the shaders the game uses.
    const auto added = Shader::add("Tests/Registry Probe");
    EXPECT_EQ(Shader::find("Tests/Registry Probe"), added);
    // The pointers are compared, not the names: a second add must hand back the very same shader,
    // so that whoever found it earlier still holds the registered one.
    EXPECT_EQ(Shader::add("Tests/Registry Probe"), added);
    EXPECT_EQ(Shader::add("Standard"), Shader::find("Standard")) << "a built-in is not replaced";
}

TEST(MaterialProperties, MissingValuesReadAsTheFallbackAndAreNotAdded) {
    Material m(Shader::find("Image Effects/Night Vision"));
    EXPECT_FLOAT_EQ(m.floats.get("lum", 1.5f), 1.5f);
    // Reading must not insert. A map's operator[] would add an entry, and a value that was only
    // asked for would then count as set.
    EXPECT_FALSE(m.floats.has("lum"));
    EXPECT_EQ(m.textures.get("_MainTex"), nullptr);
    m.floats.set("lum", 2);
    // Setting a name again overwrites it, so after 2 and then 3 there is one entry and it reads 3.
    m.floats.set("lum", 3);
    EXPECT_FLOAT_EQ(m.floats.get("lum", 1.5f), 3);
    EXPECT_EQ(m.floats.entries().size(), 1u);
    EXPECT_FALSE(m.colors.has("lum")) << "each kind has its own names";
}

// Two deer sharing one coat.
class MaterialSharingTest : public test_support::WorldTest {
protected:
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
    // Made anew with the fixture object for each test, so the tint one test adds is not seen by
    // the next.
    std::shared_ptr<Material> coat = std::make_shared<Material>(Shader::find("Standard"), "coat");

    void SetUp() override {
        coat->colors.set("_Color", {0.5f, 0.4f, 0.3f, 1});
        world.build([this](engine::Scene& s) {
            first = &s.create("Deer1").add_component<MeshRenderer>();
            second = &s.create("Deer2").add_component<MeshRenderer>();
            first->set_shared_material(coat);
            second->set_shared_material(coat);
        });
    }
};

TEST_F(MaterialSharingTest, ChangingTheSharedMaterialChangesEveryRendererUsingIt) {
    // The write goes through the first renderer and the read through the second. Both slots hold
    // the same pointer, and shared_material() makes no copy, so the first still owns nothing.
    first->shared_material()->colors.set("_Tint", {1, 0, 0, 1});
    EXPECT_EQ(second->shared_material()->colors.get("_Tint"), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(first->owns_material());
}

TEST_F(MaterialSharingTest, OwnMaterialIsCopiedOnceAndLeavesTheOthersAlone) {
    // The first call to material() copies what is in the slot and puts the copy in its place.
    // Later calls find a material the renderer owns and return it.
    const std::shared_ptr<Material> own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, coat);
    // Only the values are copied; the shader pointer is the same in both.
    EXPECT_EQ(own->shader, coat->shader);
    EXPECT_EQ(own->colors.get("_Color"), glm::vec4(0.5f, 0.4f, 0.3f, 1)) << "starts as a copy";
    EXPECT_EQ(first->material(), own) << "asking again gives the same copy";
    EXPECT_EQ(first->shared_material(), own) << "the slot now holds the copy";
    EXPECT_TRUE(first->owns_material());

    // Writing to the copy must leave the coat as it was, or the other deer would change colour
    // too.
    own->colors.set("_Color", {1, 1, 1, 1});
    EXPECT_EQ(coat->colors.get("_Color"), glm::vec4(0.5f, 0.4f, 0.3f, 1));
    EXPECT_EQ(second->shared_material(), coat);

    // Assigning a shared material gives up ownership, so a later material() call would have to
    // copy again. The old copy lives on here only because own still holds it.
    first->set_shared_material(coat);  // back to the herd's coat
    EXPECT_FALSE(first->owns_material());
    EXPECT_EQ(first->shared_material(), coat);
}

// With an empty slot there is nothing to copy, so material() returns null and the renderer does
// not count as owning one.
TEST_F(MaterialSharingTest, RendererWithoutMaterialHasNothingToCopy) {
    MeshRenderer& bare = world.scene().create("Bare").add_component<MeshRenderer>();
    EXPECT_EQ(bare.material(), nullptr);
    EXPECT_FALSE(bare.owns_material());
}

TEST_F(MaterialSharingTest, VisibleToACameraThatDrawsItsLayer) {
    auto& eye = world.scene().create("Eye").add_component<engine::Camera>();
    // Only the first renderer gets a mesh; the second is left without one for the last check.
    first->mesh = std::make_shared<engine::Mesh>(engine::make_box({1, 1, 1}));
    first->object().set_layer(8);
    EXPECT_TRUE(first->visible_to(eye));
    // Every bit but 8 is set, so the first renderer's layer is the only one hidden.
    eye.culling_mask = ~(1u << 8);
    EXPECT_FALSE(first->visible_to(eye)) << "layer culled";
    // The full mask is restored so that the next refusal can only come from the renderer being
    // disabled.
    eye.culling_mask = ~0u;
    first->set_enabled(false);
    EXPECT_FALSE(first->visible_to(eye)) << "disabled";
    EXPECT_FALSE(second->visible_to(eye)) << "no mesh";
}

}  // namespace
