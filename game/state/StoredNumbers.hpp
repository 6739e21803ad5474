#pragma once

namespace tt {
class PlatformLog;
class Store;
}  // namespace tt

namespace game {

// Reads every stored number of the game within the range its key allows, before anything of
// the game reads it. The file may come from an earlier build, another copy of the game or a
// hand that edited it: a NaN balance would keep every pay counting up for ever, a question
// index of 2147483647 would overflow the next step. A number outside its range is damaged: it
// is logged and its key set to its starting value (a negative balance, which earlier builds
// could store, to 0). Counts without a bound of their own stay below 10^9, so that no addition
// the game makes to them overflows.
void check_stored_numbers(tt::Store& store, tt::PlatformLog& log);

}  // namespace game
