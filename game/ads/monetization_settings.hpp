// The advertising identifiers, as a record made in the scene data: which ad
// units the advertising component loads.
#pragma once

#include <string>

namespace game {

struct MonetizationSettings {
    std::string InterstitialKey;
    std::string RewardVideoKey;
    std::string BannerKey;
};

}  // namespace game
