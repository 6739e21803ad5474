#pragma once

#include <string>

// Tells how a script ended: "FILE: every line held" or the failing line. On the desktop it goes
// to standard error; a browser page also hands it to the page (window.toontiles.result).
void announce_script_outcome(const std::string& line);
