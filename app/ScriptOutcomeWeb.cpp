/*
 * Writes the closing line to standard error and then sets it on the page's object, as a JavaScript
 * string copied from the program's memory.
 */
#include <emscripten.h>

#include <iostream>

#include "app/ScriptOutcome.hpp"

EM_JS(void, hand_outcome_to_page, (const char* line),
      { window.toontiles.result = UTF8ToString(line); });

void announce_script_outcome(const std::string& line) {
    std::cerr << line << "\n";
    hand_outcome_to_page(line.c_str());
}
