#pragma once

namespace tt {
class Store;
}

namespace game {

class PendingBookings;

// The player's coins. The balance is what the store holds under "money"; every grant and spend
// goes through here and is stored in its frame.
//
// Beside it runs a shown value: while a solved question's pay counts up after OK, it rises step
// by step from the stored balance towards the balance with the pay booked, which the store
// holds only once the coins have arrived. Hints are bought against the shown value (the coins
// on their way may pay for one), and the payout screen shows it; the coin counters show the
// stored balance.
class Wallet {
public:
    Wallet(tt::Store& store, PendingBookings& bookings) : store_(store), bookings_(bookings) {}

    float balance() const;                  // the stored balance
    float shown() const { return shown_; }  // the balance as the question screen sees it
    bool affords(float price) const { return shown_ >= price; }

    // At start: the stored balance, nothing on its way.
    void load();
    void grant(float coins);
    // Where the stored balance falls short of a spend that the shown value affords, the rest is
    // paid from the pay counting up, still pending, so that the stored balance never goes below
    // zero.
    void spend(float coins);
    // A pay counting up: the shown value rises by `coins`.
    void count_up(float coins);
    // The balance becomes `coins`, stored and shown alike: a pay that has arrived (the balance it
    // headed for), or a starting balance.
    void settle(float coins);

private:
    // Each side moves by the amount rather than taking the other's value: while a pay counts
    // up, the shown value already holds part of it and the store does not yet.
    void add(float amount);

    tt::Store& store_;
    PendingBookings& bookings_;
    float shown_ = 0.0f;
};

}  // namespace game
