// Process-wide flags that belong to no one component.
#pragma once

namespace game {

struct StaticVariables {
    // A banner has loaded at least once in this run; never cleared.
    static inline bool isBannerLoaded = false;
};

}  // namespace game
