// The game's own promotions, served by the house ad network in place of
// outside advertisers: a rifle waiting in the shop, the campaign's bear and
// lion levels, and the practice range. Each has a banner strip and a
// full-screen poster, painted in code in the skin's colours and made once.
#pragma once

#include <vector>

#include "engine/platform/ad_service.hpp"

namespace content::art {

// The three promotions, in a fixed order (the network draws one per load).
const std::vector<engine::AdCreative>& house_ad_creatives();
// The dress of the full-screen ads: the close button "adclosestyle", the countdown
// "adcountdownstyle", the dimming "adbackdrop" and the progress bar "adprogress".
engine::AdLook house_ad_look();

}  // namespace content::art
