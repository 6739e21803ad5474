#pragma once

#include <string>

#include "engine/ui/TextInput.hpp"
#include "tests/support/GameHarness.hpp"

namespace testing_support {

// From the menu to the withdrawal form, as a player gets there: the payout screen, the
// withdrawal screen, Skrill chosen and the address typed twice and saved.
inline void open_withdrawal_form(GameHarness& game,
                                 const std::string& email = "player@example.com") {
    game.tap("OpenPayout");
    game.tap("OpenWithdraw");
    game.tap("SelectMethodofPayment_1");
    game.component<tt::TextInput>("EnterEmail").text = email;
    game.component<tt::TextInput>("ReEnterEmail").text = email;
    game.tap("SaveEmail");
}

}  // namespace testing_support
