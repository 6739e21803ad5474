#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/payout/PushKey.hpp"
#include "game/payout/User.hpp"
#include "game/payout/User1.hpp"

namespace tt {
struct RestReply;
}

namespace game {

class GameSession;

// The two writes to the remote realtime database: withdrawal requests and the player's e-mail
// address. Every write is kept in the progress store until the database confirms it, so that
// nothing is lost to a failed connection, a crash or a kill:
//
// - A withdrawal is kept in the same frame as its coins are taken, so that both land in the
//   same store transaction, and it goes out only once that transaction has reached the file.
//   When it has not (a full disk, a read-only folder, a copy playing a snapshot), the coins
//   go back and the request is dropped unsent. It is written with PUT under a key made once
//   for it, in the form of the database's own pushed keys. The database then holds what a POST
//   would have made, and sending it again (after a reply that never came) replaces the record
//   with itself.
// - The e-mail record is written with PUT to its fixed path; a newer address replaces a write
//   still waiting, so an old address can never land after a newer one.
// - Writes go one at a time, oldest first. A transport error, a time-out, a 5xx or a 429 is
//   tried again after a wait that doubles up to a minute, and at the next start. Any other 4xx
//   is the database refusing the record for good: it is dropped, and the coins of a refused
//   withdrawal go back to the balance in the same frame, to be told on the payout screen.
//
// Only a copy that holds the store's writer lock sends kept writes: a second copy on the same
// folder plays a snapshot, and its sends would repeat the first one's.
//
// The log names the paths written, never a record: the e-mail address is the player's own.
class DatabaseHandler : public tt::ComponentOf<DatabaseHandler> {
public:
    // The base address of the database: the build's, unless the run's configuration replaces it
    // (RunConfig::database_url). Set when the handler wakes.
    std::string databaseURL;
    std::chrono::seconds patience{15};  // for connecting, and for each silence of the server
    double first_retry_seconds = 1.0;   // the wait after the first failure; doubles after each
    double longest_retry_seconds = 60.0;

    // Told once the store has written a withdrawal's frame, or failed to: saved, the request
    // will go out; not saved, its coins are back and it is dropped.
    using Settled = std::function<void(bool saved)>;
    // Keeps a withdrawal request for which `coins` were just taken, and sends it once the store
    // has saved both.
    void posttoDatabase(const User& user, float coins, Settled settled = {});
    // Keeps the player's e-mail record, replacing one still waiting, and sends it.
    void postusertoDatabase(const User1& user);

    // Withdrawal requests the database has not confirmed yet.
    int waiting_withdrawals() const;
    // Coins of refused requests returned since the player was last told, and forgets them.
    float take_returned_coins();

    void awake() override;   // loads the kept writes
    void update() override;  // sends the next write when it is due

private:
    GameSession& session() const;  // its store, clock and log
    struct PendingWrite {
        std::string path;  // below the base address
        nlohmann::ordered_json record;
        float coins = 0.0f;  // taken for a withdrawal; returned if it is refused
        int attempts = 0;
        std::uint64_t serial = 0;  // tells writes apart while the run lasts
        // The store's mark of the frame that kept it, until that frame is saved; 0 once it is.
        std::uint64_t unsaved_mark = 0;
        Settled settled;
    };

    void keep(std::string path, nlohmann::ordered_json record, float coins, Settled settled = {});
    void settle_kept_withdrawals();
    bool holds_the_store() const;
    void save() const;
    void send_next();
    void on_reply(std::uint64_t serial, const tt::RestReply& reply);
    PendingWrite* find(std::uint64_t serial);
    void drop(std::uint64_t serial);

    std::vector<PendingWrite> queue_;
    std::uint64_t next_serial_ = 1;
    std::uint64_t in_flight_ = 0;  // serial of the write on its way, 0 when none
    double next_try_time_ = 0.0;   // game time
    PushKey keys_;
    std::shared_ptr<int> alive_ =
        std::make_shared<int>(0);  // replies after this is gone are dropped
};

}  // namespace game
