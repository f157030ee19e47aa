// The eight animals, built in code under a scene object: a model of named,
// animated parts with a body and a head collider and an Animation holding
// every clip the wildlife behaviours ask for.
//
// Layout of a built animal (the model faces +z, its origin on the ground
// between the feet; a bird's origin is the middle of its body):
//   model   (named after the kind, e.g. "stag")  Animation, BoxCollider over the torso
//     body                                       the torso; death clips roll it onto its side
//       neck / head (BoxCollider) / jaw, earLeft, earRight, antlers
//       tail
//       legFrontLeftUpper / legFrontLeftLower ... legHindRightUpper / legHindRightLower
//       wingLeft / wingLeftTip, wingRight / wingRightTip, footLeft, footRight   (birds)
// The behaviour moves the model (its myTransform); the clips move only the parts below it,
// and keep hold of them if a prefab renames one.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace content::art {

enum class AnimalKind { stag, rabbit, wolf, boar, eagle, duck, bear, lion };

inline constexpr std::array<AnimalKind, 8> animal_kinds = {AnimalKind::stag, AnimalKind::rabbit, AnimalKind::wolf,
                                                           AnimalKind::boar, AnimalKind::eagle,  AnimalKind::duck,
                                                           AnimalKind::bear, AnimalKind::lion};

// "stag", "rabbit", "wolf", "boar", "eagle", "duck", "bear", "lion".
std::string_view animal_name(AnimalKind kind);

// The clips the kind's model carries, standing and moving ones first, deaths last.
std::vector<std::string_view> animal_clip_names(AnimalKind kind);

struct AnimalModel {
    engine::SceneObject* root = nullptr;   // where the behaviour, audio source and such go
    engine::SceneObject* model = nullptr;  // the moving object: Animation and body collider
    engine::SceneObject* body = nullptr;   // the torso part
    engine::SceneObject* head = nullptr;   // the head part: head collider
    engine::Animation* animation = nullptr;
    engine::BoxCollider* body_collider = nullptr;  // on `model`
    engine::BoxCollider* head_collider = nullptr;  // on `head`
};

// Builds the animal under `root`: a new child named after the kind is its model.
AnimalModel build_animal(AnimalKind kind, engine::SceneObject& root);
// Builds the animal on `model` itself, for behaviours that move their own object (root = model).
AnimalModel build_animal_on(AnimalKind kind, engine::SceneObject& model);

}  // namespace content::art
