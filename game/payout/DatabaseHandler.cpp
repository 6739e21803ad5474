/*
 * Keeps a queue of database writes in memory with a copy in the store, and sends them one after
 * another from the front. The two post methods add a write through keep(); update() first settles
 * the withdrawals whose frame the store has decided on, then may send the front write. The reply
 * comes back to on_reply(), which removes the write, delays it, or drops it and returns its coins.
 * A change to a write's stored fields or to the queue's contents must be followed by save(), or
 * the next start would load an outdated queue.
 */
#include "game/payout/DatabaseHandler.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/Engine.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {

enum class Outcome { Written, TryAgain, Refused };

// For example, 204 counts as written and 404 as refused, while 429 and 503 leave the write in the
// queue.
Outcome outcome_of(const tt::RestReply& reply) {
    if (reply.status >= 200 && reply.status < 300) {
        return Outcome::Written;
    }
    if (reply.status >= 400 && reply.status < 500 && reply.status != 429) {
        return Outcome::Refused;
    }
    return Outcome::TryAgain;  // no answer, a time-out, 429, 5xx (or an unexpected status)
}

// Why a write failed, for the log: the transport's reason, or the status with the database's
// own short error text. The reply's body is never logged as it stands.
std::string reason(const tt::RestReply& reply) {
    if (reply.transport_failed()) {
        return reply.error;
    }
    std::string why = "HTTP " + std::to_string(reply.status);
    // With exceptions turned off, a body that is not JSON gives a discarded value; it is not an
    // object, so the reason is then the status alone.
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        constexpr std::size_t longest = 120;
        why += ": " + body["error"].get<std::string>().substr(0, longest);
    }
    return why;
}

std::int64_t epoch_milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Rounds to a whole number for the log only. The largest float has 39 digits before the point, so
// 64 characters are enough.
std::string whole(float coins) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(coins));
    return digits;
}

}  // namespace

GameSession& DatabaseHandler::session() const {
    return GameSession::of(object());
}

void DatabaseHandler::awake() {
    databaseURL = session().config.database_url.value_or(TT_DATABASE_URL);
    const std::string kept = session().store().get_string(keys::database_queue);
    if (kept.empty()) {
        return;
    }
    const auto list = nlohmann::ordered_json::parse(kept, nullptr, false);
    if (!list.is_array()) {
        session().log().error("database: the kept writes cannot be read; they are dropped");
        return;
    }
    // Reading a missing key of a const JSON object with [] is undefined, so a missing member is
    // turned into null here, which then fails each of the type checks below.
    const auto member = [](const nlohmann::ordered_json& entry, const char* name) {
        return entry.contains(name) ? entry[name] : nlohmann::ordered_json();
    };
    for (const auto& entry : list) {
        if (!entry.is_object() || !member(entry, "path").is_string() ||
            !member(entry, "record").is_object() || !member(entry, "coins").is_number() ||
            !member(entry, "attempts").is_number_integer()) {
            session().log().error("database: a kept write cannot be read; it is dropped");
            continue;
        }
        // A loaded write gets a new serial, and its unsaved_mark stays 0, so it can be sent
        // without being settled again. Its attempts carry on: one kept with 3 waits 8 s after its
        // next failure.
        queue_.push_back({entry["path"].get<std::string>(), entry["record"],
                          entry["coins"].get<float>(), entry["attempts"].get<int>(),
                          next_serial_++});
    }
}

void DatabaseHandler::posttoDatabase(const User& user, float coins, Settled settled) {
    keep("/UsersRequests/" + keys_.next(epoch_milliseconds()) + ".json", user.to_json(), coins,
         std::move(settled));
}

void DatabaseHandler::postusertoDatabase(const User1& user) {
    const std::string path =
        "/UsersRegistered/" + session().store().get_string(keys::myid) + "/Email/.json";
    // The write removed here may already be on its way. in_flight_ stays set until its reply
    // comes, so the new address is not sent before the old exchange has ended.
    std::erase_if(queue_, [&path](const PendingWrite& write) { return write.path == path; });
    keep(path, user.to_json(), 0.0f);
}

void DatabaseHandler::keep(std::string path, nlohmann::ordered_json record, float coins,
                           Settled settled) {
    // The mark is taken after save(), so that it stands for a frame that already holds the
    // request. A write without coins keeps the mark 0: it need not wait for the store, and its
    // settled callback would not be called.
    queue_.push_back({std::move(path), std::move(record), coins, 0, next_serial_++});
    save();
    if (coins > 0.0f) {
        queue_.back().unsaved_mark = session().store().mark();
        queue_.back().settled = std::move(settled);
    }
}

// Stores the whole queue each time. The serial, the mark and the callback are left out because
// they have a meaning only within this run.
void DatabaseHandler::save() const {
    auto list = nlohmann::ordered_json::array();
    for (const PendingWrite& write : queue_) {
        list.push_back({{"path", write.path},
                        {"record", write.record},
                        {"coins", write.coins},
                        {"attempts", write.attempts}});
    }
    session().store().set_string(keys::database_queue, list.dump());
}

// Also counts a request that is on its way or still waiting for the store; the path tells requests
// from e-mail records.
int DatabaseHandler::waiting_withdrawals() const {
    return static_cast<int>(std::count_if(queue_.begin(), queue_.end(), [](const auto& write) {
        return write.path.starts_with("/UsersRequests/");
    }));
}

// The coins were already granted in on_reply(); this sum is only what the player is still to be
// told, so the caller must not grant it again.
float DatabaseHandler::take_returned_coins() {
    tt::Store& store = session().store();
    const float coins = store.get_float(keys::payout_returned_coins);
    if (coins != 0.0f) {
        store.set_float(keys::payout_returned_coins, 0.0f);
    }
    return coins;
}

void DatabaseHandler::update() {
    settle_kept_withdrawals();
    // Settling comes first, so a withdrawal found saved can go out in the same call. Only the
    // front write is looked at: while it waits for the store or for its next try, those behind it
    // wait too, which keeps the order.
    if (in_flight_ == 0 && !queue_.empty() && queue_.front().unsaved_mark == 0 &&
        holds_the_store() && session().clock().time() >= next_try_time_) {
        send_next();
    }
}

bool DatabaseHandler::holds_the_store() const {
    const tt::Store::State state = session().store().state();
    return state == tt::Store::State::writing || state == tt::Store::State::waiting;
}

// A withdrawal whose coins the store could not save as taken must not go out: a copy that
// plays a snapshot, or a disk that takes nothing, would otherwise send requests without end
// and keep every coin. Its coins go back in memory, where alone they were taken.
void DatabaseHandler::settle_kept_withdrawals() {
    // The callbacks are gathered here and called after the loop and the save. One that posts a new
    // write would add to queue_ and could make the iterator invalid.
    std::vector<std::pair<Settled, bool>> told;
    bool unsaved = false;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->unsaved_mark == 0) {
            ++it;
            continue;
        }
        const tt::Store::Fate fate = session().store().fate(it->unsaved_mark);
        if (fate == tt::Store::Fate::pending) {
            ++it;
            continue;
        }
        const bool saved = fate == tt::Store::Fate::saved;
        if (it->settled) {
            // Moved out before the write can be erased, and so called at most once.
            told.emplace_back(std::move(it->settled), saved);
        }
        if (saved) {
            it->unsaved_mark = 0;
            ++it;
            continue;
        }
        session().wallet.grant(it->coins);
        session().log().error("database: a withdrawal's " + whole(it->coins) +
                              " coins could not be saved as taken; it is not sent and they go "
                              "back to the balance");
        it = queue_.erase(it);
        unsaved = true;
    }
    if (unsaved) {
        save();
    }
    for (const auto& [tell, saved] : told) {
        tell(saved);
    }
}

// The reply handler holds the serial, not a pointer, because the queue can change before the reply
// comes. The weak pointer expires with the handler, so a late reply does not touch a destroyed
// object.
void DatabaseHandler::send_next() {
    const PendingWrite& write = queue_.front();
    in_flight_ = write.serial;
    std::weak_ptr<int> alive = alive_;
    // The REST client is the engine's alone: no scene or session hands it out.
    tt::Engine::current().rest().send(
        tt::RestMethod::Put, databaseURL + write.path, write.record,
        [this, alive, serial = write.serial](const tt::RestReply& reply) {
            if (!alive.expired()) {
                on_reply(serial, reply);
            }
        },
        patience);
}

// The pointer is good only until the queue next grows or loses a write.
DatabaseHandler::PendingWrite* DatabaseHandler::find(std::uint64_t serial) {
    auto it = std::find_if(queue_.begin(), queue_.end(),
                           [serial](const PendingWrite& write) { return write.serial == serial; });
    return it == queue_.end() ? nullptr : &*it;
}

void DatabaseHandler::drop(std::uint64_t serial) {
    std::erase_if(queue_, [serial](const PendingWrite& write) { return write.serial == serial; });
    save();
}

void DatabaseHandler::on_reply(std::uint64_t serial, const tt::RestReply& reply) {
    // Cleared whatever the reply says, even when its write is gone; otherwise nothing more would
    // be sent.
    in_flight_ = 0;
    PendingWrite* write = find(serial);
    if (write == nullptr) {
        return;  // a newer e-mail address replaced it while it was on its way
    }
    // A copy without the leading slash, still usable in the log after drop() has destroyed the
    // write.
    const std::string where = write->path.substr(1);
    switch (outcome_of(reply)) {
        case Outcome::Written:
            session().log().info("database: wrote " + where);
            drop(serial);
            return;
        case Outcome::TryAgain: {
            ++write->attempts;
            // The attempt was counted just above, so the first failure waits 1 s, the second 2 s
            // and the sixth 32 s; the seventh would be 64 s and is cut to 60 with the default
            // settings.
            const double wait = std::min(longest_retry_seconds,
                                         first_retry_seconds * std::pow(2.0, write->attempts - 1));
            next_try_time_ = session().clock().time() + wait;
            session().log().warning("database: " + where + " not written (" + reason(reply) +
                                    "); trying again in " + std::to_string(std::lround(wait)) +
                                    " s");
            save();
            return;
        }
        case Outcome::Refused: {
            const float coins = write->coins;
            std::string told = "database: " + where + " refused (" + reason(reply) + ")";
            if (coins > 0.0f) {
                session().wallet.grant(coins);
                tt::Store& store = session().store();
                // Added to what is stored, since several requests can be refused before the player
                // is told: 300 and then 200 are told as 500.
                store.set_float(keys::payout_returned_coins,
                                store.get_float(keys::payout_returned_coins) + coins);
                told += "; its " + whole(coins) + " coins go back to the balance";
            }
            session().log().error(told);
            drop(serial);
            return;
        }
    }
}

}  // namespace game
