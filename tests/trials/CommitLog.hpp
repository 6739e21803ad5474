#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.hpp"

namespace trials {

// What a run wrote to its store, frame by frame, as the run saw it: a line with a frame's
// changes just before its transaction begins, and a line once it is committed. Each line is one
// write(2), so a process killed at any moment leaves whole lines behind.
class CommitLog {
public:
    struct Frame {
        tt::Store::Values changes;
        bool committed = false;
    };

    // Appends to the file; the run's store reports to it from now on.
    static void record(tt::Store& store, const std::filesystem::path& file);
    // The frames of the file in the order they were written.
    static std::vector<Frame> read(const std::filesystem::path& file);
};

// Applies a frame's changes to a state.
void apply(tt::Store::Values& state, const tt::Store::Values& changes);
// The first key where the two states differ, described; "" when they are equal.
std::string difference(const tt::Store::Values& want, const tt::Store::Values& found);

}  // namespace trials
