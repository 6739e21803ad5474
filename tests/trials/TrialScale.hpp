#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trials {

// How hard the trials push. Every `make test` runs their short version; `make trials` sets
// TT_TRIALS=full for the long one whose figures the README quotes.
inline bool full_trials() {
    const char* scale = std::getenv("TT_TRIALS");
    return scale != nullptr && std::string_view(scale) == "full";
}

inline int trial_count(int short_count, int full_count) {
    return full_trials() ? full_count : short_count;
}

// One trial's figures, printed as one line that `make trials` collects:
//   figures: kill: runs 200, killed 196, ...
inline void print_figures(std::string_view trial,
                          const std::vector<std::pair<std::string, long long>>& figures) {
    std::string line = "figures: " + std::string(trial) + ":";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        line += (i == 0 ? " " : ", ") + figures[i].first + " " + std::to_string(figures[i].second);
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace trials
