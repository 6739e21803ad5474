// The payout screens' pure rules: player ids, amounts on screen, pushed keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/payout/PushKey.hpp"
#include "game/payout/payoutscripts.hpp"

namespace {

using game::payoutscripts;

struct IdCase {
    const char* name;
    int hour, minute, second;
    std::uint32_t ticks;
    const char* id;
};

// The id is hour, minute and second in two digits each, followed by the ticks in seven. For
// 9:05:03 and 1234567 ticks that is 090503 and then 1234567; 42 ticks become 0000042, while zero
// ticks add nothing at all, leaving six digits.
class PlayerId : public testing::TestWithParam<IdCase> {};

TEST_P(PlayerId, IsTheTimeOfDayWithoutSeparators) {
    const IdCase& c = GetParam();
    EXPECT_EQ(payoutscripts::unique_id_for(c.hour, c.minute, c.second, c.ticks), c.id);
}

INSTANTIATE_TEST_SUITE_P(Times, PlayerId,
                         testing::Values(IdCase{"with_fraction", 9, 5, 3, 1234567, "0905031234567"},
                                         IdCase{"whole_second", 9, 5, 3, 0, "090503"},
                                         IdCase{"small_fraction_keeps_its_zeros", 23, 59, 59, 42,
                                                "2359590000042"},
                                         IdCase{"midnight", 0, 0, 0, 0, "000000"}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

struct AmountCase {
    const char* name;
    float value;
    const char* text;
};

// Seven digits limit only amounts with a fraction: 12345678 coins times 0.001 shows as 12345.68,
// but the whole number 12345678 keeps all eight digits. Both large whole values used here fit a
// float exactly, so the expected text has no rounding in it.
class AmountText : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountText, ShowsUpToSevenSignificantDigits) {
    EXPECT_EQ(payoutscripts::amount_text(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountText,
    testing::Values(AmountCase{"coins", 300.0f, "300"},
                    AmountCase{"cash_of_300_coins", 300.0f * 0.001f, "0.3"},
                    AmountCase{"cash_of_20001_coins", 20001.0f * 0.001f, "20.001"},
                    AmountCase{"seven_digits", 1234567.0f, "1234567"},
                    AmountCase{"beyond_seven_digits_in_full", 12345678.0f, "12345678"},
                    AmountCase{"cash_of_12345678_coins", 12345678.0f * 0.001f, "12345.68"},
                    AmountCase{"largest_balance_in_full", 3.0e9f, "3000000000"},
                    AmountCase{"nothing", 0.0f, "0"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST(PushKey, KeysSortByTimeAndNeverRepeat) {
    game::PushKey keys;
    std::set<std::string> made;
    std::string last;
    const std::int64_t start = 1766570000000;  // late December 2025, in milliseconds
    // The three equal times force the maker to tell keys apart, and keep them rising, by something
    // other than the clock. The last step is one day on.
    for (std::int64_t ms : {start, start, start, start + 1, start + 64, start + 86400000}) {
        const std::string key = keys.next(ms);
        ASSERT_EQ(key.size(), game::PushKey::length);
        EXPECT_GT(key, last) << "keys made later sort later";
        EXPECT_TRUE(made.insert(key).second) << key;
        last = key;
    }
    // By now this is the key of the final step, so the prefix stands for start plus 86400000, not
    // for start.
    EXPECT_EQ(last.substr(0, 8), "-OhJvKe-") << "the time in 8 of the database's digits";
}

TEST(PushKey, TwoMakersDoNotMeetInTheSameMillisecond) {
    game::PushKey first;
    game::PushKey second;
    // Both keys are the first of their maker and share their time, so the rest of the key has to
    // differ between makers.
    EXPECT_NE(first.next(1766570000000), second.next(1766570000000));
}

}  // namespace
