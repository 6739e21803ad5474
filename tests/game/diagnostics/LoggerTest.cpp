/*
 * Checks that what is written to the engine's log reaches the Logger of the running scene, and
 * that a filtered view of it stays up to date. The fixture starts a game before asking for the
 * instance, because the Logger comes with the main scene. How one entry turns into text is tested
 * without a game.
 */
#include "game/diagnostics/Logger.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameHarness.hpp"

namespace {

using game::Logger;
using tt::LogType;

std::vector<std::string> messages(const Logger::TypeView& view) {
    std::vector<std::string> out;
    for (const game::Log& log : view) {
        out.push_back(log.Message);
    }
    return out;
}

class LoggerTest : public testing::Test {
protected:
    void SetUp() override {
        harness.start();
        logger = Logger::Instance();
        ASSERT_NE(logger, nullptr) << "the main scene should carry a Logger";
    }
    testing_support::GameHarness harness;
    Logger* logger = nullptr;
};

TEST_F(LoggerTest, CollectsEveryTypeInOrderAndFiltersLazily) {
    tt::PlatformLog& log = harness.engine().log();
    const auto before = logger->LogList().size();
    // What the start-up itself logged at those levels comes first.
    auto expected = messages(logger->GetLogByType({LogType::Error, LogType::Exception}));
    log.info("plain one");
    log.error("broken");
    log.warning("careful");
    log.write(LogType::Exception, "thrown", "at frame()");

    auto errors = logger->GetLogByType({LogType::Error, LogType::Exception});
    expected.insert(expected.end(), {"broken", "thrown"});
    EXPECT_EQ(messages(errors), expected);
    // Measured against the size taken earlier, since start-up may have logged too; the four writes
    // add one entry each, whatever their type.
    EXPECT_EQ(logger->LogList().size(), before + 4);

    log.error("later");  // the view is walked afresh: it sees what came after it was made
    expected.push_back("later");
    EXPECT_EQ(messages(errors), expected);
    // An empty list of types selects nothing, rather than everything.
    EXPECT_TRUE(messages(logger->GetLogByType({})).empty());
}

TEST_F(LoggerTest, MessagesBeforeTheKeeperRanAreNotCollected) {
    testing_support::GameHarness fresh;
    fresh.start("Splash");  // no Logger in the splash scene
    fresh.engine().log().info("too early");
    EXPECT_EQ(Logger::Instance(), nullptr);
}

TEST(LogTest, ToStringJoinsTypeMessageAndStackTrace) {
    // The newline stays even without a stack trace. The extra parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    EXPECT_EQ((game::Log{LogType::Log, "x", ""}.ToString()), "Log : x\n");
    EXPECT_EQ((game::Log{LogType::Error, "boom", "main()"}.ToString()), "Error : boom\nmain()");
}

}  // namespace
