// The nine location packs downloaded from a local server and installed in the running game,
// drawn off-screen: the frame times while a pack downloads and installs (the worst is the frame
// in which the pack arrives and its pictures are registered; main-thread CPU time is the figure
// that other work on the machine does not inflate), and resident memory with no pack, with all
// nine installed (now and at its peak, and each over the figure with no pack; `pack_bytes_mb`
// is what the nine packs must hold), and after the first question of each has been shown.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <ctime>
#include <thread>

#include "BenchSupport.hpp"
#include "GameRun.hpp"
#include "game/packs/AssetsDownload.hpp"
#include "tools/devserver/FileRoutes.hpp"

namespace {

constexpr double megabyte = 1024.0 * 1024.0;

// The main thread's CPU time in microseconds: a figure that other work on the machine does not
// inflate, unlike the wall time of a frame.
double thread_cpu_us() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The local server's pack routes on a free port of 127.0.0.1, unthrottled unless told.
class PackServer {
public:
    explicit PackServer(std::size_t bytes_per_second = 0) {
        devserver::FileRoutes routes;
        routes.folder = TT_BENCH_PACKS_DIR;
        routes.bytes_per_second = bytes_per_second;
        stopping_ = routes.stopping;
        devserver::add_file_routes(server_, routes);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ < 0) {
            bench::fail("the pack server cannot listen");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~PackServer() {
        *stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/packs"; }

private:
    httplib::Server server_;
    std::shared_ptr<std::atomic<bool>> stopping_;
    int port_ = -1;
    std::thread thread_;
};

// The location list of a new game whose nine pack addresses are on `server`, drawn off-screen once.
struct ListOnScreen {
    explicit ListOnScreen(const PackServer& server) : run("Game", {.packs_url = server.base()}) {
        run.open_location_list();
        out.draw(run.engine());
    }
    bench::GameRun run;
    bench::Offscreen out;
};

void BM_NinePacks(benchmark::State& state) {
    PackServer server;
    for (auto _ : state) {
        ListOnScreen list(server);
        bench::GameRun& run = list.run;
        bench::Offscreen& out = list.out;
        const std::size_t none = bench::resident_bytes();
        const std::size_t none_peak = bench::peak_resident_bytes();
        auto* download = run.engine().find("AssetsDownload")->get<game::AssetsDownload>();
        bench::FrameTimes times;
        double worst_install = 0.0;  // the frame in which a pack arrives and installs
        double worst_install_cpu = 0.0;
        double worst_install_step_cpu = 0.0;  // the same frame's game step, without its drawing
        std::vector<double> frame_cpu;
        std::size_t most_calls = 0;  // of any frame while a pack downloads, its popup on show
        for (int loc = 2; loc <= 10; ++loc) {
            const std::string entry = "Button_Loc" + std::to_string(loc);
            run.tap(entry.c_str());
            run.frames(40);
            run.tap("Start_Download");
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!download->pack(loc).loaded) {
                if (std::chrono::steady_clock::now() > give_up) {
                    bench::fail("the pack of location " + std::to_string(loc) + " never came");
                }
                const double cpu_before = thread_cpu_us();
                double cpu_stepped = 0.0;
                const double took = times.time([&] {
                    run.engine().frame(1.0 / 60.0);
                    cpu_stepped = thread_cpu_us();
                    out.draw(run.engine());
                });
                const double cpu = thread_cpu_us() - cpu_before;
                frame_cpu.push_back(cpu);
                most_calls = std::max(most_calls, out.renderer().draw_calls());
                if (download->pack(loc).loaded) {
                    worst_install = std::max(worst_install, took * 1e6);
                    worst_install_cpu = std::max(worst_install_cpu, cpu);
                    worst_install_step_cpu =
                        std::max(worst_install_step_cpu, cpu_stepped - cpu_before);
                }
            }
            run.frames(70);  // the popup closes
        }
        const std::size_t nine = bench::resident_bytes();
        const std::size_t nine_peak = bench::peak_resident_bytes();
        std::size_t pack_bytes = 0, pack_bytes_on_disk = 0;
        for (int loc = 2; loc <= 10; ++loc) {
            pack_bytes += download->pack(loc).bundle->bytes_held();
            pack_bytes_on_disk += download->pack(loc).bundle->bytes_spilled();
        }
        for (int loc = 2; loc <= 10; ++loc) {
            const std::string entry = "Button_Loc" + std::to_string(loc);
            run.tap(entry.c_str());
            run.frames(40);
            run.expect_shown("QuestionsUI");
            out.draw(run.engine());
            run.tap("BackQuestButton");
            run.frames(40);
        }
        times.report(state);
        state.counters["draw_calls_max"] = static_cast<double>(most_calls);
        state.counters["install_frame_max_us"] = worst_install;
        state.counters["install_frame_cpu_max_us"] = worst_install_cpu;
        state.counters["install_step_cpu_max_us"] = worst_install_step_cpu;
        std::sort(frame_cpu.begin(), frame_cpu.end());
        state.counters["download_frame_cpu_p50_us"] = frame_cpu[frame_cpu.size() / 2];
        state.counters["rss_no_pack_mb"] = static_cast<double>(none) / megabyte;
        state.counters["rss_nine_packs_mb"] = static_cast<double>(nine) / megabyte;
        state.counters["rss_nine_x_none"] = static_cast<double>(nine) / static_cast<double>(none);
        state.counters["peak_rss_nine_packs_mb"] = static_cast<double>(nine_peak) / megabyte;
        state.counters["peak_rss_nine_x_none"] =
            static_cast<double>(nine_peak) / static_cast<double>(none_peak);
        state.counters["pack_bytes_mb"] = static_cast<double>(pack_bytes) / megabyte;
        state.counters["pack_bytes_on_disk_mb"] =
            static_cast<double>(pack_bytes_on_disk) / megabyte;
        state.counters["rss_nine_played_mb"] =
            static_cast<double>(bench::resident_bytes()) / megabyte;
        state.counters["decoded_mb"] =
            static_cast<double>(run.engine().resources().decoded_bytes()) / megabyte;
    }
}
BENCHMARK(BM_NinePacks)->Iterations(1)->Unit(benchmark::kMillisecond);

// Location 8's download popup over the list while its pack comes in slowly: the frames of a
// running download (the bar and the percentage moving, the start control faded), with the most
// drawing calls of any of them (200 is the figure to stay within).
void BM_DownloadPopupWhileDownloading(benchmark::State& state) {
    PackServer server(1u << 20);
    for (auto _ : state) {
        ListOnScreen list(server);
        bench::GameRun& run = list.run;
        bench::Offscreen& out = list.out;
        run.tap("Button_Loc8");
        run.frames(40);
        run.expect_shown("download_popup");
        run.tap("Start_Download");
        auto* download = run.engine().find("AssetsDownload")->get<game::AssetsDownload>();
        bench::FrameTimes times;
        std::size_t most_calls = 0;
        int frames = 0, above_200 = 0;
        // A second of frames at 60 a second, as a player sees them.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end && !download->pack(8).loaded) {
            times.time([&] {
                run.engine().frame(1.0 / 60.0);
                out.draw(run.engine());
            });
            run.expect_shown("download_popup");
            most_calls = std::max(most_calls, out.renderer().draw_calls());
            above_200 += out.renderer().draw_calls() > 200 ? 1 : 0;
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        if (download->pack(8).loaded || frames == 0) {
            bench::fail("the download of location 8 was over before its frames were measured");
        }
        times.report(state);
        state.counters["frames"] = frames;
        state.counters["draw_calls_max"] = static_cast<double>(most_calls);
        state.counters["frames_above_200_calls"] = above_200;
    }
}
BENCHMARK(BM_DownloadPopupWhileDownloading)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
