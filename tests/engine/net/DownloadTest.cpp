/*
 * Downloads a small file from a local server and checks progress, failures, limits, cancelling and
 * dropping. Transfers run on the worker's thread while the test thread calls worker.deliver() in a
 * loop, mostly through finish(), until the download ends or time runs out. The fixture writes the
 * file to serve, gathers error lines from the log in errors, and builds server routes that can
 * slow the transfer or apply a fault to it.
 */
#include "engine/net/Download.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/PlatformLog.hpp"
#include "engine/net/HttpWorker.hpp"
#include "tests/support/LocalServer.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/Trickle.hpp"

namespace {

using namespace std::chrono_literals;
using devserver::Fault;
using testing_support::LocalServer;
using testing_support::TempDir;
using testing_support::Trickle;

// 307200 bytes, below the 1 MiB limit that the failure cases set, so the file itself cannot trip
// that limit and only the endless body does.
constexpr std::size_t file_size = 300 * 1024;

// Runs the main thread's side until the download ends; a generous bound only catches a hang.
// Counts the polls that saw the download part-way, neither empty nor complete.
void finish(tt::HttpWorker& worker, const tt::Download& download, int* part_way = nullptr) {
    // The steady clock is not moved by changes to the system time, so the bound holds on any
    // machine.
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    while (!download.finished() && std::chrono::steady_clock::now() < give_up) {
        worker.deliver();
        const float progress = download.progress();
        // deliver() may just have ended the download, so finished() is asked again before this
        // poll counts as part-way.
        if (part_way != nullptr && !download.finished() && progress > 0.0f && progress < 1.0f) {
            ++*part_way;
        }
        std::this_thread::sleep_for(2ms);
    }
    // A fatal assertion inside a helper returns from the helper only; after a timeout the calling
    // test still goes on to its own checks.
    ASSERT_TRUE(download.finished()) << download.url() << " never finished";
}

class DownloadTest : public testing::Test {
protected:
    DownloadTest() {
        std::ofstream(dir.path() / "pack.zip", std::ios::binary) << std::string(file_size, 'x');
        log.set_quiet(true);
        // Only lines of type Error are kept, so an empty errors string means that no failure was
        // logged, whatever else was.
        log.add_receiver([this](const std::string& message, const std::string&, tt::LogType type) {
            if (type == tt::LogType::Error) {
                errors += message + "\n";
            }
        });
    }

    devserver::FileRoutes routes(Fault fault, std::size_t bytes_per_second = 0) {
        devserver::FileRoutes r;
        r.folder = dir.path();
        r.bytes_per_second = bytes_per_second;
        // The key has to be the name that the constructor writes and the tests request, or the
        // fault would apply to nothing.
        r.faults["pack.zip"] = fault;
        return r;
    }

    TempDir dir;
    tt::PlatformLog log;
    tt::HttpWorker worker;
    std::string errors;
};

TEST_F(DownloadTest, DeliversTheBytesWithProgressOnTheWay) {
    // About a second and a quarter of transfer, so that a busy machine still polls it part-way.
    LocalServer server(routes(Fault::none, 240 * 1024));
    auto download = tt::Download::start(worker, log, server.url("pack.zip"));
    EXPECT_FALSE(download->finished());
    int part_way = 0;
    finish(worker, *download, &part_way);
    ASSERT_TRUE(download->succeeded()) << download->error();
    EXPECT_EQ(download->bytes().size(), file_size);
    EXPECT_GT(part_way, 0) << "a throttled download shows progress between 0 and 1 before it ends";
    EXPECT_EQ(download->progress(), 1.0f);
    EXPECT_TRUE(errors.empty()) << errors;
}

// Work too slow for a frame is done on the network worker as the answer arrives; what it
// leaves of the bytes is what the main thread is handed.
TEST_F(DownloadTest, TheArrivalStepRunsOnTheWorkerBeforeTheMainThreadHears) {
    LocalServer server(routes(Fault::none));
    std::thread::id ran_on;
    std::size_t arrived = 0;
    // The step writes the test's locals from another thread. They are read only after finish() has
    // seen the download end, which comes after the step.
    auto download =
        tt::Download::start(worker, log, server.url("pack.zip"), {}, [&](std::string& body) {
            ran_on = std::this_thread::get_id();
            arrived = body.size();
            // Cut to 10 bytes so that the size of bytes() tells whether the main thread is handed
            // the step's result or the original body.
            body.resize(10);
        });
    finish(worker, *download);
    ASSERT_TRUE(download->succeeded()) << download->error();
    // A default-made thread id stands for no thread, so a different value proves that the step
    // assigned it.
    EXPECT_NE(ran_on, std::thread::id()) << "the arrival step ran";
    EXPECT_NE(ran_on, std::this_thread::get_id()) << "it ran on the network worker";
    EXPECT_EQ(arrived, file_size);
    EXPECT_EQ(download->bytes().size(), 10u);
}

TEST_F(DownloadTest, AFailedAnswerHasNoArrivalStep) {
    LocalServer server(routes(Fault::not_found));
    bool ran = false;
    auto download = tt::Download::start(worker, log, server.url("pack.zip"), {},
                                        [&](std::string&) { ran = true; });
    finish(worker, *download);
    EXPECT_FALSE(download->succeeded());
    EXPECT_FALSE(ran);
}

TEST_F(DownloadTest, SeveralRunAtOnce) {
    LocalServer server(routes(Fault::none, 512 * 1024));
    // Both are started before either is polled, so they share the worker. Pumping for the first
    // also serves the second, whose own finish() may then have little left to do.
    auto first = tt::Download::start(worker, log, server.url("pack.zip"));
    auto second = tt::Download::start(worker, log, server.url("pack.zip"));
    finish(worker, *first);
    finish(worker, *second);
    EXPECT_TRUE(first->succeeded());
    EXPECT_TRUE(second->succeeded());
}

// One way for a transfer to fail. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FailureCase {
    const char* name;
    Fault fault;
    const char* logged;  // a part of the log line
};

class DownloadFailure : public DownloadTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailure, EndsFailedWithALogLine) {
    const FailureCase& c = GetParam();
    LocalServer server(routes(c.fault));
    tt::HttpLimits limits;
    // 1024 * 1024 = 1048576, the number that the endless body's case expects in its log line;
    // change both together.
    limits.max_bytes = 1024 * 1024;
    auto download = tt::Download::start(worker, log, server.url("pack.zip"), limits);
    finish(worker, *download);
    EXPECT_FALSE(download->succeeded());
    EXPECT_TRUE(download->bytes().empty());
    EXPECT_NE(errors.find("download: " + server.url("pack.zip") + " failed"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find(c.logged), std::string::npos) << errors;
}

// A dropped and a truncated transfer are matched only up to "failed: ", which leaves the wording
// of the network error open. The other two must name their exact reason.
INSTANTIATE_TEST_SUITE_P(Faults, DownloadFailure,
                         testing::Values(FailureCase{"not_found", Fault::not_found, "HTTP 404"},
                                         FailureCase{"dropped", Fault::drop, "failed: "},
                                         FailureCase{"truncated", Fault::truncate, "failed: "},
                                         FailureCase{"endless_chunked_body", Fault::huge,
                                                     "larger than 1048576 bytes"}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(DownloadTest, ARefusedConnectionFails) {
    int port = 0;
    {
        LocalServer closed(routes(Fault::none));  // a port that was free a moment ago
        // The port is what follows the last colon of the base address; searching from the front
        // would find the colon after the scheme. The server is destroyed at the end of this block,
        // which leaves nothing listening there.
        port = std::stoi(closed.base().substr(closed.base().rfind(':') + 1));
    }
    auto download =
        tt::Download::start(worker, log, "http://127.0.0.1:" + std::to_string(port) + "/x.zip");
    finish(worker, *download);
    EXPECT_FALSE(download->succeeded());
    EXPECT_NE(errors.find("failed"), std::string::npos);
}

TEST_F(DownloadTest, AStallEndsAtTheStallLimit) {
    LocalServer server(routes(Fault::stall));
    tt::HttpLimits limits;
    // The log line must quote this limit as "no data for 1 s", so the two change together.
    limits.stall = 1s;
    auto download = tt::Download::start(worker, log, server.url("pack.zip"), limits);
    finish(worker, *download);
    EXPECT_FALSE(download->succeeded());
    EXPECT_NE(errors.find("no data for 1 s"), std::string::npos) << errors;
}

TEST_F(DownloadTest, ATrickleThatNeverFallsSilentForTheStallLimitArrivesWhole) {
    Trickle trickle;  // a byte every two seconds, as slow as a dying connection
    // Five bytes at 2 s apart take far longer than the 3 s limit in total, so the download
    // succeeds only if each arrival starts the count of silence again.
    trickle.bytes = 5;
    trickle.gap = 2s;
    LocalServer server(trickle.routes());
    tt::HttpLimits limits;
    limits.stall = 3s;  // longer than each silence, though the bytes come slower than one a second
    auto download = tt::Download::start(worker, log, server.base() + "/trickle", limits);
    finish(worker, *download);
    EXPECT_TRUE(download->succeeded()) << download->error();
    EXPECT_EQ(download->bytes().size(), trickle.bytes);
}

TEST_F(DownloadTest, CancellingClosesTheConnectionAtOnce) {
    Trickle endless;
    // A million bytes at 20 ms apart would take 20000 s, over five hours, so the answer cannot end
    // by itself while the test runs.
    endless.bytes = 1'000'000;
    endless.gap = 20ms;
    LocalServer server(endless.routes());
    auto download = tt::Download::start(worker, log, server.base() + "/trickle");
    // Pumps the worker until the condition holds or 10 s pass, then asks once more, so the result
    // tells which of the two ended the loop.
    const auto until = [&](const std::function<bool()>& done) {
        const auto give_up = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            worker.deliver();
            std::this_thread::sleep_for(5ms);
        }
        return done();
    };
    // Waiting for the first bytes makes sure that the cancel meets a transfer already under way
    // and not one yet to connect.
    ASSERT_TRUE(until([&] { return download->progress() > 0.0f; }));
    download->cancel();
    // Both ends are checked: the server has no answer open, and the worker has no request left.
    EXPECT_TRUE(until([&] { return *endless.open == 0 && worker.pending() == 0; }))
        << *endless.open << " answers open, " << worker.pending() << " requests pending";
    EXPECT_FALSE(download->finished()) << "a cancelled download never finishes";
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(DownloadTest, DroppingTheDownloadStopsItsTransfer) {
    LocalServer server(routes(Fault::stall));
    auto download = tt::Download::start(worker, log, server.url("pack.zip"));
    // A short pause gives the request time to reach the server, so that a transfer in progress is
    // what gets dropped.
    std::this_thread::sleep_for(50ms);
    // Releases the test's only handle; from here the worker can be watched only through pending().
    download.reset();
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    while (worker.pending() > 0 && std::chrono::steady_clock::now() < give_up) {
        worker.deliver();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(worker.pending(), 0u) << "the stalled transfer is let go";
    EXPECT_TRUE(errors.empty()) << "a dropped download reports nothing: " << errors;
}

TEST_F(DownloadTest, OnlyWebAddressesAreFollowed) {
    // The path exists on common Unix systems, so there a failure comes from the scheme and not
    // from a missing file.
    auto download = tt::Download::start(worker, log, "file:///etc/passwd");
    finish(worker, *download);
    EXPECT_FALSE(download->succeeded());
}

}  // namespace
