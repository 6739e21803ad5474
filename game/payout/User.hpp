#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// A withdrawal request as the database keeps it: three strings, in this order.
struct User {
    std::string email;
    std::string withdrawAmountRequest;  // whole dollars in decimal, "20" or more
    std::string paymentmethod;          // "skrill" or "Payoneer"

    nlohmann::ordered_json to_json() const {
        return {{"email", email},
                {"withdrawAmountRequest", withdrawAmountRequest},
                {"paymentmethod", paymentmethod}};
    }
};

}  // namespace game
