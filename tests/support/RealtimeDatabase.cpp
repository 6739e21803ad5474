/*
 * Runs the local realtime database as a child process and gives tests a way to look behind it. The
 * constructor picks a second port, starts the script with both ports and returns once the first
 * one answers HTTP. From then on tree() reads over the second port, while writes() parses the
 * record file, whose path reached the script through an environment variable. The destructor ends
 * the child and waits for it.
 */
#include "tests/support/RealtimeDatabase.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace testing_support {

// Binds a socket to port 0, which makes the kernel choose a free port, then reads the choice back.
// The socket is closed before returning, so nothing reserves the port and another process can take
// it before the caller does.
int free_port() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (probe < 0 || bind(probe, generic, length) != 0 || getsockname(probe, generic, &length)) {
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    close(probe);
    return ntohs(address.sin_port);
}

namespace {

// A free port other than `taken`.
int free_port_besides(int taken) {
    // The first port is only known, not held, so the kernel may offer the same one again; the loop
    // asks until the two differ.
    for (;;) {
        if (const int port = free_port(); port != taken) {
            return port;
        }
    }
}

}  // namespace

RealtimeDatabase::RealtimeDatabase(int port) : RealtimeDatabase(port, {}) {}

RealtimeDatabase::RealtimeDatabase(std::filesystem::path record_file)
    : RealtimeDatabase(free_port(), std::move(record_file)) {}

RealtimeDatabase::RealtimeDatabase(int port, std::filesystem::path record_file)
    : record_file_(std::move(record_file)),
      port_(port),
      peer_port_(free_port_besides(port)),
      base_("http://127.0.0.1:" + std::to_string(port)) {
    // These strings need names of their own because argv keeps raw pointers into them until the
    // exec. Arguments and environment are all built before the fork, since the child of a threaded
    // process should not allocate memory: another thread may have held the allocator's lock.
    const std::string script = std::string(TT_TEST_SOURCE_DIR) + "/scripts/rtdb.sh";
    const std::string build = std::filesystem::path(TT_TEST_BINARY).parent_path().string();
    const std::string port_text = std::to_string(port_);
    const std::string peer_port_text = std::to_string(peer_port_);
    std::vector<std::string> variables{"TT_BUILD_DIR=" + build};
    if (!record_file_.empty()) {
        variables.push_back("TT_RTDB_RECORD=" + record_file_.string());
    }
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    // Pointers are taken only once variables has stopped growing; a later push_back could move the
    // strings and leave them dangling. The closing null marks the end of the list for exec.
    std::vector<char*> env;
    for (std::string& variable : variables) {
        env.push_back(variable.data());
    }
    env.push_back(nullptr);
    std::string bash = "bash";
    std::vector<char*> argv{bash.data(), const_cast<char*>(script.c_str()),
                            const_cast<char*>(port_text.c_str()),
                            const_cast<char*>(peer_port_text.c_str()), nullptr};
    // The server ends with the test process, also when the test crashes or is killed: a
    // database left running would hold its port and the test's output pipe.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot start " + script);
    }
    if (pid_ == 0) {
        // The request survives the exec. Linux ties it to the thread that forked, not to the whole
        // process, so the object belongs on a thread that outlives it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal will come; a changed parent id
        // reveals that, and the child leaves by itself.
        if (getppid() != parent) {
            _exit(1);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvpe("bash", argv.data(), env.data());
        // Reached only when the exec fails. _exit skips the exit handlers and stream buffers
        // copied from the test process, which would otherwise run or be flushed twice.
        _exit(127);
    }
    // Node takes a moment to start; a busy machine may take many. The rules answer once the
    // database behind them is up.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    httplib::Client client("127.0.0.1", port_);
    while (std::chrono::steady_clock::now() < give_up) {
        // The result is true for any HTTP answer, whatever its status, so a refusal by the rules
        // also counts as up. Only a failed connection or exchange keeps the loop going.
        if (client.Get("/.json")) {
            return;
        }
        int status = 0;
        // WNOHANG returns 0 at once while the child runs, so a script that ends early is reported
        // within a poll or so instead of after the full 60 seconds.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error(
                "the local realtime database ended at start (is it "
                "installed? scripts/setup.sh installs it)");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the local realtime database did not answer within a minute");
}

RealtimeDatabase::~RealtimeDatabase() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the child, so no zombie stays behind; it blocks until the process has
        // acted on the signal.
        waitpid(pid_, &status, 0);
    }
}

nlohmann::json RealtimeDatabase::tree() const {
    httplib::Client client("127.0.0.1", peer_port_);
    auto answer = client.Get("/.json");
    if (!answer || answer->status != 200) {
        throw std::runtime_error("the local realtime database did not answer a read");
    }
    return nlohmann::json::parse(answer->body);
}

// Expects one JSON object a line with the strings method, path and body; a malformed line or a
// missing key throws. Without a record file the stream doesn't open and the result is empty.
std::vector<RealtimeDatabase::Write> RealtimeDatabase::writes() const {
    std::vector<Write> writes;
    std::ifstream in(record_file_);
    for (std::string line; std::getline(in, line);) {
        const auto write = nlohmann::json::parse(line);
        writes.push_back({write.at("method").get<std::string>(),
                          write.at("path").get<std::string>(),
                          write.at("body").get<std::string>()});
    }
    return writes;
}

}  // namespace testing_support
