/*
 * Keeps a text journal of a store's writes beside the store, so a trial can tell after a sudden
 * end what the store ought to hold. While the game runs, record() appends a "begin" line with the
 * changes and a "committed" line once they are in. Afterwards read() turns the lines back into
 * frames, apply() folds a frame's changes into an expected state, and difference() compares that
 * state with what was found.
 */
#include "tests/trials/CommitLog.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace trials {

namespace {

// Each value becomes a pair of type letter and value, such as {"coins": ["i", 5]}. The letter lets
// from_json restore the exact type, since a JSON number alone doesn't tell an int32 from a float.
nlohmann::json to_json(const tt::Store::Values& changes) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : changes) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out[key] = {"i", *i};
        } else if (const auto* f = std::get_if<float>(&value)) {
            out[key] = {"f", *f};
        } else {
            out[key] = {"s", std::get<std::string>(value)};
        }
    }
    return out;
}

tt::Store::Values from_json(const nlohmann::json& in) {
    tt::Store::Values changes;
    for (const auto& [key, typed] : in.items()) {
        const std::string type = typed.at(0).get<std::string>();
        if (type == "i") {
            changes[key] = typed.at(1).get<std::int32_t>();
        } else if (type == "f") {
            changes[key] = typed.at(1).get<float>();
        } else {
            changes[key] = typed.at(1).get<std::string>();
        }
    }
    return changes;
}

void write_line(int fd, const std::string& line) {
    // Text and newline go out in a single write with no buffer in the process, so a line that was
    // written outlives a kill of the process.
    const std::string whole = line + "\n";
    if (::write(fd, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size())) {
        std::abort();  // a log that lies would fail the trial for the wrong reason
    }
}

std::string describe(const tt::Store::Value& value) {
    return to_json({{"v", value}})["v"].dump();
}

}  // namespace

void CommitLog::record(tt::Store& store, const std::filesystem::path& file) {
    // O_APPEND lets a later run on the same file continue the journal instead of overwriting it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    // The descriptor lives as long as the process: the run ends by a kill or by _exit.
    store.watch_writes([fd](const tt::Store::Values& changes, bool committed) {
        write_line(fd, committed ? "committed" : "begin " + to_json(changes).dump());
    });
}

std::vector<CommitLog::Frame> CommitLog::read(const std::filesystem::path& file) {
    std::vector<Frame> frames;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "committed") {
            // A commit line belongs to the newest frame, which must still be open. Two begins in a
            // row are accepted: the earlier frame simply stays uncommitted, as when a run ended in
            // the middle of a write.
            if (frames.empty() || frames.back().committed) {
                throw std::runtime_error(file.string() + ": a commit without its frame");
            }
            frames.back().committed = true;
        } else if (line.starts_with("begin ")) {
            // Six is the length of "begin " with its space; the rest of the line is the JSON. A
            // line cut short within it makes the parser throw.
            frames.push_back({from_json(nlohmann::json::parse(line.substr(6))), false});
        } else {
            throw std::runtime_error(file.string() + ": a broken line: " + line);
        }
    }
    return frames;
}

// Later values replace earlier ones and keys are never removed, so frames have to be applied in
// the order they were read.
void apply(tt::Store::Values& state, const tt::Store::Values& changes) {
    for (const auto& [key, value] : changes) {
        state.insert_or_assign(key, value);
    }
}

// Reports only the first mismatch, and an empty string means the two are equal. The first pass
// finds missing and differing keys, the second finds keys that nobody expected.
std::string difference(const tt::Store::Values& want, const tt::Store::Values& found) {
    for (const auto& [key, value] : want) {
        auto it = found.find(key);
        if (it == found.end()) {
            return key + " is missing (want " + describe(value) + ")";
        }
        // Comparing the described form makes the type count too: an int 1 is ["i",1] and a float 1
        // is ["f",1.0], so they differ.
        if (describe(it->second) != describe(value)) {
            return key + " holds " + describe(it->second) + ", want " + describe(value);
        }
    }
    for (const auto& [key, value] : found) {
        if (!want.contains(key)) {
            return key + " holds " + describe(value) + " but no committed frame wrote it";
        }
    }
    return {};
}

}  // namespace trials
