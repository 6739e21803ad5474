/*
 * Leads the player from choosing a payment service, through entering an e-mail address, to
 * requesting a withdrawal. The store holds the progress: on_enable reads it and opens the step
 * that is still due, while SelectMethodofPayment and SaveEmail record a step and open the next.
 * WithDrawAmount runs its checks in turn, takes the coins from the wallet and hands the request to
 * the database, whose callback ends in tell_withdrawal. The balance and the coin rate are shared
 * with payoutscripts, which is asked to redraw after a change.
 */
#include "game/payout/withdrawscreen.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/payout/DatabaseHandler.hpp"
#include "game/payout/ScreenParts.hpp"
#include "game/payout/User.hpp"
#include "game/payout/User1.hpp"
#include "game/payout/payoutscripts.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"
#include "game/state/Texts.hpp"

namespace game {

namespace {

using screen_parts::set_active;
using screen_parts::set_text;
using screen_parts::store;

// A missing field reads as empty, which SaveEmail answers with its empty-address message and
// parse_amount turns into 0.
std::string text_of(const tt::TextInput* input) {
    return input != nullptr ? input->text : std::string{};
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int withdrawscreen::parse_amount(const std::string& text) {
    std::string_view digits = trimmed(text);
    // std::from_chars takes a minus sign but no plus, so the plus is removed by hand. The second
    // check refuses "+-5", which would otherwise read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return 0;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: " 25 " gives 25, but "25.5" stops at the point and gives 0.
    // The caller needs no separate error case, because 0 is below the minimum withdrawal.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
        return 0;
    }
    return value;
}

float withdrawscreen::coins_for(int dollars, float oneCoinEqualto) {
    // The quotient is rounded to a float before it is cut, and the result depends on that. For 20
    // dollars at 0.001f the exact quotient is about 19999.99905; the nearest float is 20000, so
    // 20000 coins are taken, where a cut in double would give 19999.
    const float quotient = static_cast<float>(dollars) / oneCoinEqualto;
    return std::trunc(quotient);
}

// Judges one character alone, not its place in the address; spaces and letters outside ASCII are
// refused.
bool withdrawscreen::email_character(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    constexpr std::u32string_view others = U"!#$%&'*+-/=?^_`{|}~.@";
    return others.find(c) != std::u32string_view::npos;
}

bool withdrawscreen::payable_address(std::string_view address) {
    // The search starts at the second character, so an "@" in front does not count: "a@b" passes,
    // "@b" and "a@" do not.
    const std::size_t at = address.find('@', 1);
    return at != std::string_view::npos && at + 1 < address.size();
}

// Any other stored number leaves paymentMethod as it was.
void withdrawscreen::set_payment_method_from_store() {
    const int method = store(object()).get_int(keys::methodofPayment);
    if (method == 1) {
        paymentMethod = "skrill";
    } else if (method == 2) {
        paymentMethod = "Payoneer";
    }
}

void withdrawscreen::show_stored_service(int method) {
    set_active(SkrillmethodImage, method == 1);
    set_active(payoneermethodImage, method != 1);
}

// The screen shows the service the store holds, which is the one a request sends; a stored
// service that is neither asks for the choice again.
void withdrawscreen::on_enable() {
    const int method = store(object()).get_int(keys::methodofPayment);
    if (store(object()).get_int(keys::MethodSet) != 1 || (method != 1 && method != 2)) {
        set_active(SelectMethod, true);
        set_active(SelectedMethod, false);
        return;
    }
    set_active(SelectMethod, false);
    set_active(SelectedMethod, true);
    show_stored_service(method);
    const std::string saved = store(object()).get_string(keys::email);
    // The flag, not the saved address, decides the step: choosing a service clears the flag but
    // leaves the old address in the store.
    if (store(object()).get_int(keys::emailadded) == 1) {
        if (database != nullptr) {
            database->postusertoDatabase(User1{saved});
        }
        set_active(emailSetupscreen, false);
        set_active(withdrawUIscreen, true);
    } else {
        set_active(emailSetupscreen, true);
        set_active(withdrawUIscreen, false);
    }
    myemailentered = saved;
    set_text(AccountEmailinWithdraw, myemailentered);
    set_payment_method_from_store();
}

// A new choice of service asks for the e-mail address again, even when one was saved before. With
// emailadded at 0, leaving now and coming back opens the e-mail form too.
void withdrawscreen::SelectMethodofPayment(int i) {
    store(object()).set_int(keys::MethodSet, 1);
    store(object()).set_int(keys::emailadded, 0);
    store(object()).set_int(keys::methodofPayment, i);
    show_stored_service(i);
    set_active(SelectMethod, false);
    set_active(SelectedMethod, true);
    store(object()).set_int(keys::emailadded, 0);
    set_active(withdrawUIscreen, false);
    set_active(emailSetupscreen, true);
}

void withdrawscreen::SaveEmail() {
    const std::string first = text_of(EnterEmail);
    if (first.empty()) {
        set_text(EmailEnterError, std::string(text(TextKey::email_empty)));
        return;
    }
    // The two entries are compared as typed, before trimming, so a trailing space in just one of
    // them is a mismatch.
    if (first != text_of(ReEnterEmail)) {
        set_text(EmailEnterError, std::string(text(TextKey::email_mismatch)));
        return;
    }
    const std::string address(trimmed(first));
    store(object()).set_string(keys::email, address);
    myemailentered = address;
    if (database != nullptr) {
        database->postusertoDatabase(User1{address});
    }
    set_payment_method_from_store();
    set_text(EmailEnterError, "");
    store(object()).set_int(keys::emailadded, 1);
    set_active(emailSetupscreen, false);
    set_active(withdrawUIscreen, true);
    set_text(AccountEmailinWithdraw, myemailentered);
}

void withdrawscreen::WithDrawAmount() {
    const GameSession& session = GameSession::of(object());
    if (!session.platform().network_reachable()) {
        set_active(NotificationScreen, true);
        SetNotificationScreen(std::string(text(TextKey::no_internet_title)),
                              std::string(text(TextKey::no_internet_body)));
        return;
    }
    const int dollars = parse_amount(text_of(withdrawamount));
    if (dollars < minimum_dollars) {
        set_text(withdrawErrorText,
                 text_with(TextKey::amount_minimum, {std::to_string(minimum_dollars)}));
        return;
    }
    payoutscripts* payout = GameSession::of(object()).payout.get();
    // The same rate values the balance here and sets the coins taken below, so the check and the
    // charge agree.
    const float rate = payout != nullptr ? payout->oneCoinEqualto : payoutscripts::dollars_per_coin;
    const float cash = GameSession::of(object()).wallet.shown() * rate;
    // The balance must exceed the request: 20000 coins come to 20 and do not cover 20 dollars,
    // while 20001 do. Written as a negation, the test also refuses a cash value that is not a
    // number.
    if (!(cash > static_cast<float>(dollars))) {
        set_text(withdrawErrorText, std::string(text(TextKey::balance_short)));
        return;
    }
    const std::string address = store(object()).get_string(keys::email);
    if (!payable_address(address)) {
        set_text(withdrawErrorText, std::string(text(TextKey::invalid_email)));
        return;
    }
    // Checked before the wallet is touched, so no coins are spent when there is nothing to take
    // the request.
    if (database == nullptr) {
        session.log().error("payout: no database for the withdrawal");
        return;
    }
    set_text(withdrawErrorText, "");
    const float coins = coins_for(dollars, rate);
    GameSession::of(object()).wallet.spend(coins);
    if (payout != nullptr) {
        payout->updateCurrency();
    }
    // Read again from the store so that the request carries the service chosen last.
    set_payment_method_from_store();
    // Kept in this same frame as the coins are taken: both reach the store together, and the
    // request goes out, and the player is told, once they have.
    database->posttoDatabase(User{address, std::to_string(dollars), paymentMethod}, coins,
                             [this](bool saved) { tell_withdrawal(saved); });
}

// Reports the outcome of the save. A failure is told in the form's error line after the balance is
// redrawn, a success in the notification panel.
void withdrawscreen::tell_withdrawal(bool saved) {
    if (!saved) {
        if (payoutscripts* payout = GameSession::of(object()).payout.get()) {
            payout->updateCurrency();
        }
        set_text(withdrawErrorText, std::string(text(TextKey::cannot_save)));
        return;
    }
    set_active(NotificationScreen, true);
    GameSession::of(object()).log().info("got success");
    SetNotificationScreen(std::string(text(TextKey::success_title)),
                          std::string(text(TextKey::success_body)));
}

// Fills in the texts only; callers activate NotificationScreen themselves.
void withdrawscreen::SetNotificationScreen(const std::string& title, const std::string& body) {
    set_text(notificationTitle, title);
    set_text(NotificationBody, body);
}

}  // namespace game
