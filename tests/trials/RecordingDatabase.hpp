#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace trials {

// A stand-in for the realtime database on 127.0.0.1, in a process of its own so that it
// outlives the game processes a trial kills: it answers every PUT with 200 and the record, and
// notes each write it took in a file, one line a write.
class RecordingDatabase {
public:
    struct Write {
        std::string method;
        std::string path;
        std::string body;
    };

    explicit RecordingDatabase(std::filesystem::path record_file);
    ~RecordingDatabase();
    RecordingDatabase(const RecordingDatabase&) = delete;
    RecordingDatabase& operator=(const RecordingDatabase&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& base() const { return base_; }
    // Every write taken so far, oldest first.
    std::vector<Write> writes() const;

private:
    std::filesystem::path record_file_;
    std::string base_;
    pid_t pid_ = -1;
};

}  // namespace trials
