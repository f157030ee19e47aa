// The advertising component as the main menu's scene data sets it up: its
// placements and identifiers come from the advertising configuration
// (ads.conf), and the house network gets the game's promotions to serve.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Adds the object "TamblinMonetization" with its component. Only the first one made in a run
// stays; a copy in a later scene removes itself.
engine::SceneObject& add_monetization(engine::Scene& scene);

}  // namespace content
