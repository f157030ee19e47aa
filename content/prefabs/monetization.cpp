/*
 * Creates the advertising component and copies its switches and identifiers from the ad service's
 * configuration, after giving the service the house creatives if it has none.
 */
#include "content/prefabs/monetization.hpp"

#include <memory>

#include "content/art/house_ads.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/ad_service.hpp"
#include "game/ads/tamblin_monetization.hpp"

namespace content {

engine::SceneObject& add_monetization(engine::Scene& scene) {
    engine::AdService& ads = engine::AdService::of(scene.runtime());
    // Creatives already present are kept, and the look with them, so calling this again in a later
    // scene does not replace either.
    if (ads.creatives().empty()) {
        ads.set_creatives(art::house_ad_creatives());
        ads.set_look(art::house_ad_look());
    }
    const engine::AdConfig& config = ads.config();
    engine::SceneObject& object = scene.create("TamblinMonetization");
    auto& monetization = object.add_component<game::TamblinMonetization>();
    monetization.UseBannerAds = config.use_banner;
    monetization.UseInterstitialAds = config.use_interstitial;
    monetization.UseRewardAds = config.use_reward;
    // The top edge: the menus' buttons and the HUD's controls keep clear of it.
    monetization.BannerAdPosition = engine::AdPosition::top;
    // Filled by position: interstitial, reward, banner. This differs from the order of the
    // switches above, so keep to it when editing.
    monetization.MonetizationAsset = std::make_shared<game::MonetizationSettings>(
        game::MonetizationSettings{config.interstitial_id, config.reward_id, config.banner_id});
    return object;
}

}  // namespace content
