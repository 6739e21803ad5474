#include "game/ads/ConsentManager.hpp"
#include "game/ads/admanager.hpp"
#include "game/scene/Layouts.hpp"

namespace game {

// Each scene brings the ad service, so that a game started in either scene has one; the copy of
// a later scene finds the first one live and removes itself.
void build_ad_service(tt::Object& root) {
    root.add_child("admanager").add<admanager>();
}

void build_consent_step(tt::Object& root) {
    root.add_child("ConsentManager").add<ConsentManager>();
}

}  // namespace game
