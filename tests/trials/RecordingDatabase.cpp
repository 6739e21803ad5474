/*
 * Forks a child process that runs an HTTP server on a loopback port and appends each PUT or POST
 * to a file as one JSON line. The port comes back through a pipe, so the constructor returns only
 * after the child has bound its socket. The writes themselves travel through the file alone:
 * writes() parses it afresh at each call, and the destructor kills and reaps the child.
 */
#include "tests/trials/RecordingDatabase.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace trials {

namespace {

[[noreturn]] void serve(const std::filesystem::path& record_file, int port_pipe) {
    const int record = ::open(record_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    httplib::Server server;
    auto take = [record](const httplib::Request& request, httplib::Response& response) {
        const std::string line =
            nlohmann::json{
                {"method", request.method}, {"path", request.path}, {"body", request.body}}
                .dump() +
            "\n";
        // The line goes out in a single write() before the reply, so a client that got its 200
        // finds its record in the file. A failed open or a short write answers 500.
        if (record < 0 ||
            ::write(record, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            response.status = 500;
            return;
        }
        response.set_content(request.body, "application/json");
    };
    server.Put(".*", take);
    server.Post(".*", take);
    const int port = server.bind_to_any_port("127.0.0.1");
    if (::write(port_pipe, &port, sizeof port) != sizeof port) {
        ::_exit(1);
    }
    ::close(port_pipe);
    server.listen_after_bind();
    ::_exit(0);
}

}  // namespace

RecordingDatabase::RecordingDatabase(std::filesystem::path record_file)
    : record_file_(std::move(record_file)) {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("no pipe for the recording database");
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        serve(record_file_, fds[1]);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, so a child that dies before it reports gives an end
    // of file here, not a read that blocks for ever. A failed fork ends the same way.
    int port = -1;
    const bool told = ::read(fds[0], &port, sizeof port) == sizeof port;
    ::close(fds[0]);
    if (pid_ < 0 || !told || port <= 0) {
        throw std::runtime_error("the recording database cannot listen on 127.0.0.1");
    }
    base_ = "http://127.0.0.1:" + std::to_string(port);
}

RecordingDatabase::~RecordingDatabase() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::vector<RecordingDatabase::Write> RecordingDatabase::writes() const {
    std::vector<Write> writes;
    std::ifstream in(record_file_);
    std::string line;
    while (std::getline(in, line)) {
        const auto write = nlohmann::json::parse(line);
        writes.push_back({write.at("method").get<std::string>(),
                          write.at("path").get<std::string>(),
                          write.at("body").get<std::string>()});
    }
    return writes;
}

}  // namespace trials
