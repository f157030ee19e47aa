// How the game's own code reaches the advertising component: by a named message
// to the objects that survive scene loads, where the one advertising component
// lives. A build or a run without it simply gets no answer, and the request is
// skipped.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace game {

// The message the advertising component answers by showing (or, if none has loaded, requesting)
// an interstitial.
inline constexpr std::string_view show_interstitial_message = "ShowInterstitial";

// Asks for an interstitial; false when no advertising component answered.
bool request_interstitial(engine::Scene& scene);

// The message the advertising component answers by showing a rewarded video (the main menu's
// free-coins button asks for one).
inline constexpr std::string_view show_rewarded_video_message = "ShowRewardedVideo";

// Asks for a rewarded video; false when no advertising component answered.
bool request_rewarded_video(engine::Scene& scene);

}  // namespace game
