#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tt {

// The first ad network as the game sees its SDK: rewarded ads loaded per ad unit, each loaded
// ad shown at most once. Every callback arrives on the main thread in a later frame.

struct AdError {
    int code = 0;
    std::string message;
    std::string text() const { return "[" + std::to_string(code) + "] " + message; }
};

// What an ad request carries; the game asks with a plain one.
struct AdRequest {};

// What the player earns by watching a rewarded ad to its end.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// A loaded rewarded ad. The owner subscribes to its events by setting the handlers.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    std::function<void(std::int64_t value, const std::string& currency_code)> on_paid;
    std::function<void()> on_impression_recorded;
    std::function<void()> on_clicked;
    std::function<void()> on_full_screen_opened;
    std::function<void()> on_full_screen_closed;
    std::function<void(const AdError&)> on_full_screen_failed;

    // Whether show() would start the ad now (loaded, not shown yet, not destroyed).
    virtual bool can_show() const = 0;
    // Plays the ad; `on_reward` runs when the player has earned the reward, before the close.
    virtual void show(std::function<void(const AdReward&)> on_reward) = 0;
    virtual void destroy() = 0;
    // The network's description of the ad that was served, for the log.
    virtual std::string response_info() const = 0;
};

class FirstAdNetwork {
public:
    // An ad, or none and the error.
    using LoadDone = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    virtual ~FirstAdNetwork() = default;
    virtual void initialize(std::function<void()> on_complete) = 0;
    virtual void load_rewarded(const std::string& unit_id, const AdRequest& request,
                               LoadDone done) = 0;
};

}  // namespace tt
