// The two menus where cash is spent: the weapon shop ("GunSelection") with its
// rifles on a turntable, and the campaign map ("CampaignSelection") where
// campaign levels are bought and started.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_shop(engine::Scene& scene);
void build_campaign_map(engine::Scene& scene);

}  // namespace content
