/*
 * Keeps the pending callback as the mark that the form is open, so each opening gets at most one
 * answer.
 */
#include "engine/ads/DemoConsentForm.hpp"

#include <utility>

#include "engine/core/Object.hpp"

namespace tt {

void DemoConsentForm::open(std::function<void(bool consented)> answered) {
    answered_ = std::move(answered);
    object().set_active(true);
}

void DemoConsentForm::answer(bool consented) {
    if (!answered_) {
        return;
    }
    // Emptied before the call, so the callback may open the form again.
    auto answered = std::exchange(answered_, {});
    object().set_active(false);
    answered(consented);
}

}  // namespace tt
