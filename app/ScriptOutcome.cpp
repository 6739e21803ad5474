/*
 * Writes the script's closing line to standard error, apart from the reports on standard output.
 */
#include "app/ScriptOutcome.hpp"

#include <iostream>

void announce_script_outcome(const std::string& line) {
    std::cerr << line << "\n";
}
