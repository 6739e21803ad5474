/*
 * Moves the stored and the shown coins by the same amount, and draws on pending bookings when a
 * spend exceeds the store.
 */
#include "game/state/Wallet.hpp"

#include <algorithm>

#include "engine/store/Store.hpp"
#include "game/state/PendingBookings.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

float Wallet::balance() const {
    return store_.get_float(keys::money);
}

void Wallet::load() {
    shown_ = balance();
}

void Wallet::grant(float coins) {
    add(coins);
}

void Wallet::spend(float coins) {
    add(-coins);
}

void Wallet::add(float amount) {
    shown_ += amount;
    float stored = balance() + amount;
    // With 10 stored and 30 shown, a spend of 25 gives -15, so 15 is asked of the bookings.
    if (amount < 0.0f && stored < 0.0f) {
        stored += bookings_.take_from_counting(-stored);
        stored = std::max(stored, 0.0f);
    }
    store_.set_float(keys::money, stored);
}

void Wallet::count_up(float coins) {
    shown_ += coins;
}

void Wallet::settle(float coins) {
    shown_ = coins;
    store_.set_float(keys::money, coins);
}

}  // namespace game
