#pragma once

#include "engine/core/Ref.hpp"

namespace tt {

class DemoConsentForm;
class DemoVideo;
class Engine;

// The screens of the demo ad networks and consent SDK, built over the game the first time they
// are needed, among the objects kept across scenes, so that they cover every scene's panels.
class DemoAdScreens {
public:
    explicit DemoAdScreens(Engine& engine) : engine_(engine) {}

    DemoVideo& video();                // the overlay "ad_video"
    DemoConsentForm& consent_form();   // the panel "consent_form"
    DemoVideo* video_on_show() const;  // the video playing now, if any

private:
    Engine& engine_;
    Ref<DemoVideo> video_;
    Ref<DemoConsentForm> consent_form_;
};

}  // namespace tt
