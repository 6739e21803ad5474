#include "game/state/StoredNumbers.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PlatformLog.hpp"
#include "engine/store/Store.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {

// One stored number: its key, the values it may hold and the one it starts from.
struct NumberRule {
    std::string key;
    bool whole;  // an integer key; the others hold floats
    double lowest;
    double highest;
    double start;
    bool below_reads_as_lowest = false;  // a value under lowest is lowest, not damaged
};

// No count of the game comes near it, and an int32 or a float adds to it without overflow.
constexpr double count_bound = 1e9;

int all_questions() {
    int sum = 0;
    for (const locations::Facts& facts : locations::facts) {
        sum += facts.size;
    }
    return sum;
}

std::vector<NumberRule> number_rules() {
    std::vector<NumberRule> rules{
        {std::string(keys::money), false, 0, count_bound - 1, keys::starting_money, true},
        {std::string(keys::stars), false, 0, static_cast<double>(all_questions()), 0},
        {std::string(keys::payout_returned_coins), false, 0, count_bound - 1, 0},
        {std::string(keys::methodofPayment), true, 0, 2, 0},
    };
    for (std::string_view flag : {keys::progolosoval, keys::idSet, keys::level5reward,
                                  keys::level10reward, keys::MethodSet, keys::emailadded}) {
        rules.push_back({std::string(flag), true, 0, 1, 0});
    }
    for (int loc = 1; loc <= locations::count; ++loc) {
        // The index may stand at the end slot, one past the last question of the catalogue.
        const double size = locations::size(loc);
        rules.push_back({keys::quest(loc), true, 0, size, 0});
        rules.push_back({keys::stars_loc(loc), true, 0, size, 0});
        rules.push_back({keys::complited(loc), true, 0, 1, 0});
        rules.push_back({keys::agane(loc), true, 0, 1, 0});
    }
    for (int day = 1; day <= 7; ++day) {
        rules.push_back({keys::day_reward_completed(day), true, 0, 1, 0});
        rules.push_back({keys::day_total_levels_completed(day), true, 0, count_bound - 1, 0});
        rules.push_back({keys::day_taske_completed(day), true, 0, 1, 0});
        rules.push_back({keys::day_taske_completed_claimed(day), true, 0, 1, 0});
    }
    return rules;
}

// The number a stored value holds, or none: a text, or a fraction (or NaN) in an integer key.
std::optional<double> stored_number(const tt::Store::Value& value, bool whole) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return *number;
    }
    if (const auto* real = std::get_if<float>(&value)) {
        const double number = *real;
        if (whole && number != std::trunc(number)) {
            return std::nullopt;
        }
        return number;
    }
    return std::nullopt;
}

std::string number_text(double value) {
    char digits[64];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end.ptr);
}

std::string value_text(const tt::Store::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return "the text \"" + *text + "\"";
    }
    if (const auto* real = std::get_if<float>(&value)) {
        return number_text(static_cast<double>(*real));
    }
    return number_text(static_cast<double>(std::get<std::int32_t>(value)));
}

void set_number(tt::Store& store, const NumberRule& rule, double value) {
    if (rule.whole) {
        store.set_int(rule.key, static_cast<std::int32_t>(value));
    } else {
        store.set_float(rule.key, static_cast<float>(value));
    }
}

}  // namespace

void check_stored_numbers(tt::Store& store, tt::PlatformLog& log) {
    for (const NumberRule& rule : number_rules()) {
        const auto found = store.all().find(rule.key);
        if (found == store.all().end()) {
            continue;
        }
        const std::optional<double> number = stored_number(found->second, rule.whole);
        if (number && *number >= rule.lowest && *number <= rule.highest) {
            continue;
        }
        const bool below = number && std::isfinite(*number) && *number < rule.lowest;
        const double read_as = below && rule.below_reads_as_lowest ? rule.lowest : rule.start;
        log.warning("store: \"" + rule.key + "\" holds " + value_text(found->second) +
                    ", outside " + number_text(rule.lowest) + " to " + number_text(rule.highest) +
                    "; reading it as " + number_text(read_as));
        set_number(store, rule, read_as);
    }
}

}  // namespace game
