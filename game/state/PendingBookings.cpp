/*
 * Keeps the solved but unbooked questions in a vector and mirrors the whole list into one store
 * string. solved_now() fills a booking, add() numbers and keeps it, and remove() takes it out;
 * every change to the list ends in save(). After a restart take_stored() turns the string back
 * into bookings, hands them to the caller and empties the list. The waiting and counting bookings
 * are remembered by id, since elements of a vector move.
 */
#include "game/state/PendingBookings.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/store/Store.hpp"
#include "game/state/CrossScreenFlags.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {

// A member of a kept entry, or the fallback when it is missing or of another type: the store
// file is outside input like any other.
bool flag(const nlohmann::ordered_json& entry, const char* name, bool fallback) {
    const auto member = entry.find(name);
    // The type is checked first because get<bool>() throws on a member of another type.
    return member != entry.end() && member->is_boolean() ? member->get<bool>() : fallback;
}

std::string text(const nlohmann::ordered_json& entry, const char* name) {
    const auto member = entry.find(name);
    return member != entry.end() && member->is_string() ? member->get<std::string>()
                                                        : std::string();
}

}  // namespace

PendingBookings::Booking PendingBookings::solved_now(int loc) const {
    Booking booking;
    booking.loc = loc;
    // The pay is copied now, so a later change of the flag does not reach this booking.
    booking.coins = WinPopUpFlags::pay;
    booking.global_star = store_.get_int(keys::agane(loc)) == 0;
    booking.solved_at = clock_.now_local().to_text();
    return booking;
}

int PendingBookings::add(Booking booking) {
    // Numbers are not reused within a run, so the id of a removed booking finds nothing rather
    // than another question.
    booking.id = next_id_++;
    bookings_.push_back(std::move(booking));
    waiting_ = bookings_.back().id;
    save();
    return bookings_.back().id;
}

const PendingBookings::Booking* PendingBookings::find(int id) {
    return find_mutable(id);
}

// The pointer leads into the vector: an add() or a remove() can leave it pointing at the wrong
// place.
PendingBookings::Booking* PendingBookings::find_mutable(int id) {
    auto it = std::find_if(bookings_.begin(), bookings_.end(),
                           [id](const Booking& b) { return b.id == id; });
    return it != bookings_.end() ? &*it : nullptr;
}

void PendingBookings::make_skip(int id) {
    if (Booking* booking = find_mutable(id)) {
        booking->coins = 0.0f;
        booking->skip = true;
        save();
    }
}

void PendingBookings::set_coins(int id, float coins) {
    if (Booking* booking = find_mutable(id)) {
        booking->coins = coins;
        save();
    }
}

void PendingBookings::remove(int id) {
    std::erase_if(bookings_, [id](const Booking& b) { return b.id == id; });
    // Both marks must go with the booking, or waiting() would still name one that is gone.
    if (waiting_ == id) {
        waiting_.reset();
    }
    if (counting_ == id) {
        counting_.reset();
    }
    save();
}

float PendingBookings::take_from_counting(float coins) {
    Booking* booking = counting_ ? find_mutable(*counting_) : nullptr;
    if (booking == nullptr || coins <= 0.0f) {
        return 0.0f;
    }
    // With 60 coins left, a request for 25 takes 25 and leaves 35; a request for 100 takes 60 and
    // leaves 0, and the caller has to find the other 40 elsewhere.
    const float taken = std::min(coins, booking->coins);
    booking->coins -= taken;
    save();
    return taken;
}

void PendingBookings::save() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Booking& b : bookings_) {
        list.push_back({{"loc", b.loc},
                        {"coins", b.coins},
                        {"global_star", b.global_star},
                        {"skip", b.skip},
                        {"solved_at", b.solved_at}});
    }
    // An empty list is stored as an empty string, not as "[]", which lets take_stored() return
    // before parsing.
    store_.set_string(keys::pending_bookings, bookings_.empty() ? std::string() : list.dump());
}

std::vector<PendingBookings::Booking> PendingBookings::take_stored() {
    const std::string kept = store_.get_string(keys::pending_bookings);
    std::vector<Booking> found;
    if (kept.empty()) {
        return found;
    }
    // With exceptions off, broken text gives a discarded value, which fails the array test below.
    const auto list = nlohmann::ordered_json::parse(kept, nullptr, false);
    if (!list.is_array()) {
        log_.error("bookings: the pending bookings kept are not a list; none booked");
    }
    for (const auto& entry : list.is_array() ? list : nlohmann::ordered_json::array()) {
        const auto loc = entry.is_object() ? entry.find("loc") : entry.end();
        const auto coins = entry.is_object() ? entry.find("coins") : entry.end();
        // The order matters: an entry that is no object has both iterators at its end, and the
        // first test drops it before anything is dereferenced.
        if (loc == entry.end() || !loc->is_number_integer() || !locations::valid(loc->get<int>()) ||
            coins == entry.end() || !coins->is_number() || !std::isfinite(coins->get<float>())) {
            log_.error("bookings: a pending booking kept is not one, dropped: " +
                       entry.dump().substr(0, 200));
            continue;
        }
        Booking booking;
        booking.id = next_id_++;
        booking.loc = loc->get<int>();
        booking.coins = coins->get<float>();
        booking.global_star = flag(entry, "global_star", true);
        booking.skip = flag(entry, "skip", false);
        booking.solved_at = text(entry, "solved_at");
        found.push_back(std::move(booking));
    }
    // From here the returned vector holds the only copy, and ids given out earlier in the run no
    // longer find anything.
    bookings_.clear();
    waiting_.reset();
    counting_.reset();
    save();
    return found;
}

}  // namespace game
