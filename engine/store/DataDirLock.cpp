#include "engine/store/DataDirLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/store/StoreFiles.hpp"

namespace tt {

namespace {

// The lock file's first bytes: the holder's id when it is only that.
std::string read_id(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    return std::string(text, got > 0 ? static_cast<std::size_t>(got) : 0);
}

bool only_an_id(const std::string& text) {
    return text.find_first_not_of("0123456789\n") == std::string::npos && text.size() < 16;
}

std::string holder_of(int fd) {
    std::string pid = fd >= 0 ? read_id(fd) : "";
    pid = pid.substr(0, pid.find_first_not_of("0123456789"));
    return pid.empty() ? "another process" : "process " + pid;
}

// Opens the lock file without following a link and without waiting (a FIFO would wait for a
// writer for ever). Gives the descriptor of a regular file with no other name, else -1: with
// what is wrong with the file in problem, or only why it could not be opened in error (no file
// and none can be made, say in a read-only folder).
int open_lock_file(const std::filesystem::path& file, std::string& problem, std::string& error,
                   bool& writable) {
    const std::string name = file.filename().string();
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    writable = fd >= 0;
    const int create_error = errno;
    if (!writable) {
        // A folder that became read-only may still hold the lock file of an earlier run.
        fd = open(file.c_str(), O_RDONLY | flags);
    }
    if (fd < 0) {
        const int open_error = errno == ENOENT ? create_error : errno;
        if (open_error == ELOOP) {
            problem = name + " is a symbolic link";
        }
        error = name + ": " + std::strerror(open_error);
        return -1;
    }
    struct stat found {};
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
        problem = odd_file(name, found.st_mode);
    } else if (found.st_nlink != 1) {
        problem = name + " has another name as well (a hard link)";
    }
    if (!problem.empty()) {
        close(fd);
        error = problem;
        return -1;
    }
    return fd;
}

}  // namespace

DataDirLock::DataDirLock(State state, std::string why) : state_(state), why_(std::move(why)) {}

DataDirLock DataDirLock::acquire(const std::filesystem::path& folder,
                                 std::string_view lock_file_name) {
    DataDirLock lock(State::held, "");
    lock.folder_fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.folder_fd_ < 0) {
        return DataDirLock(State::unavailable, std::strerror(errno));
    }
    const std::filesystem::path file = folder / lock_file_name;
    std::string file_error;
    bool writable = false;
    if (flock(lock.folder_fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(lock.folder_fd_);
        lock.folder_fd_ = -1;
        if (error == EWOULDBLOCK) {
            std::string problem;
            const int fd = open_lock_file(file, problem, file_error, writable);
            DataDirLock other(State::held_by_other, holder_of(fd));
            if (fd >= 0) {
                close(fd);
            }
            return other;
        }
        // A file system without locks on folders: the lock file alone keeps copies apart.
    }
    lock.file_fd_ = open_lock_file(file, lock.lock_file_problem_, file_error, writable);
    if (lock.file_fd_ >= 0 && flock(lock.file_fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            // A copy of an earlier version, which locks only the file.
            return DataDirLock(State::held_by_other, holder_of(lock.file_fd_));
        }
        file_error = std::strerror(errno);
        close(lock.file_fd_);
        lock.file_fd_ = -1;
    }
    if (lock.folder_fd_ < 0 && lock.file_fd_ < 0) {
        return DataDirLock(State::unavailable, file_error);
    }
    if (lock.file_fd_ >= 0 && writable && only_an_id(read_id(lock.file_fd_))) {
        // Only for the message a second copy shows; the lock itself is what counts.
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(lock.file_fd_, 0) != 0 ||
            pwrite(lock.file_fd_, pid.data(), pid.size(), 0) < 0) {
            // A full disk: the lock holds without the id.
        }
    }
    return lock;
}

void DataDirLock::close_all() {
    // Closing the last descriptor of a lock lifts it.
    for (int* fd : {&folder_fd_, &file_fd_}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

DataDirLock::~DataDirLock() {
    close_all();
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : state_(other.state_),
      folder_fd_(std::exchange(other.folder_fd_, -1)),
      file_fd_(std::exchange(other.file_fd_, -1)),
      why_(std::move(other.why_)),
      lock_file_problem_(std::move(other.lock_file_problem_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        close_all();
        state_ = other.state_;
        folder_fd_ = std::exchange(other.folder_fd_, -1);
        file_fd_ = std::exchange(other.file_fd_, -1);
        why_ = std::move(other.why_);
        lock_file_problem_ = std::move(other.lock_file_problem_);
    }
    return *this;
}

}  // namespace tt
