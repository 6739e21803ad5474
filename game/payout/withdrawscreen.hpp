#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace tt {
class Text;
class TextInput;
}  // namespace tt

namespace game {

class DatabaseHandler;

// The withdrawal screen: the choice of payment service, the e-mail form and the withdrawal
// form, with the notice that tells the outcome.
class withdrawscreen : public tt::ComponentOf<withdrawscreen> {
public:
    static constexpr int minimum_dollars = 20;  // the least a withdrawal asks for

    tt::Object* SelectMethod = nullptr;
    tt::Object* SelectedMethod = nullptr;
    tt::Object* SkrillmethodImage = nullptr;
    tt::Object* payoneermethodImage = nullptr;
    tt::Object* emailSetupscreen = nullptr;
    tt::Object* withdrawUIscreen = nullptr;
    tt::TextInput* EnterEmail = nullptr;
    tt::TextInput* ReEnterEmail = nullptr;
    tt::Text* EmailEnterError = nullptr;
    tt::TextInput* withdrawamount = nullptr;
    tt::Text* withdrawErrorText = nullptr;
    tt::Text* AccountEmailinWithdraw = nullptr;
    std::string myemailentered;
    std::string paymentMethod;  // "skrill" or "Payoneer", sent with a request
    tt::Object* NotificationScreen = nullptr;
    tt::Text* notificationTitle = nullptr;
    tt::Text* NotificationBody = nullptr;
    DatabaseHandler* database = nullptr;  // set by the scene

    void on_enable() override;  // each opening of the withdrawal screen

    void SelectMethodofPayment(int i);
    void SaveEmail();
    void WithDrawAmount();
    void SetNotificationScreen(const std::string& title, const std::string& body);

    // The amount field's text as whole dollars: digits with surrounding spaces and a sign;
    // anything else, or a number beyond 32 bits, is 0.
    static int parse_amount(const std::string& text);
    // The coins a withdrawal of `dollars` takes at the rate: the 32-bit quotient, cut towards
    // zero (so 21 dollars at 0.001 take 20999 coins).
    static float coins_for(int dollars, float oneCoinEqualto);
    // Accepts the characters that may occur in an e-mail address.
    static bool email_character(char32_t c);
    // An address someone can pay: an "@" with text on both sides.
    static bool payable_address(std::string_view address);

private:
    void set_payment_method_from_store();
    void show_stored_service(int method);
    void tell_withdrawal(bool saved);
};

}  // namespace game
