/*
 * Checks that log receivers get messages of every type in order, and that removing one leaves the
 * other at work.
 */
#include "engine/core/PlatformLog.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Quiet mode must not keep messages from receivers. The first is removed by the id it got when
// added, so it holds five entries, while the second also gets "after" and holds six. The second
// string passed to a receiver is not compared.
TEST(PlatformLogTest, EveryReceiverGetsEveryTypeUntilRemoved) {
    tt::PlatformLog log;
    log.set_quiet(true);
    std::vector<std::pair<tt::LogType, std::string>> first, second;
    const int id = log.add_receiver(
        [&](const std::string& m, const std::string&, tt::LogType t) { first.emplace_back(t, m); });
    log.add_receiver([&](const std::string& m, const std::string&, tt::LogType t) {
        second.emplace_back(t, m);
    });
    log.info("i");
    log.warning("w");
    log.error("e");
    log.write(tt::LogType::Assert, "a");
    log.write(tt::LogType::Exception, "x");
    log.remove_receiver(id);
    log.info("after");
    const std::vector<std::pair<tt::LogType, std::string>> expected{{tt::LogType::Log, "i"},
                                                                    {tt::LogType::Warning, "w"},
                                                                    {tt::LogType::Error, "e"},
                                                                    {tt::LogType::Assert, "a"},
                                                                    {tt::LogType::Exception, "x"}};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second.size(), expected.size() + 1);
}

}  // namespace
