#pragma once

#include "engine/core/Ref.hpp"

namespace tt {

class DemoConsentForm;
class DemoVideo;
class Platform;
class Scene;

// The screens of the demo ad networks and consent SDK, built over the game the first time they
// are needed, among the objects kept across scenes, so that they cover every scene's panels.
class DemoAdScreens {
public:
    // `kept` holds the objects kept across scenes; the platform tells where the screen is free.
    DemoAdScreens(Scene& kept, const Platform& platform) : kept_(kept), platform_(platform) {}

    DemoVideo& video();                // the overlay "ad_video"
    DemoConsentForm& consent_form();   // the panel "consent_form"
    DemoVideo* video_on_show() const;  // the video playing now, if any

private:
    Scene& kept_;
    const Platform& platform_;
    Ref<DemoVideo> video_;
    Ref<DemoConsentForm> consent_form_;
};

}  // namespace tt
