# Waiting for a condition in the shell tests; sourced, not run. A test waits for what it needs
# (a file, a line in a log, a state of the display), never for a fixed time, so that a busy
# machine only makes it slower.

# How long, in seconds, a test waits for the display, the window or a point of the game: far
# beyond what a busy two-core machine takes, so that only a game that never gets there fails.
# A script waits for what the test does with `wait-for`, in frames of 1/60 s, which a window
# shows no faster than real time: a limit in frames is at least as long in seconds.
patience=120

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails
# once SECONDS have passed without.
wait_until() {
  local give_up=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$give_up" ] || return 1
    sleep 0.1
  done
}

# wait_for_file FILE [SECONDS]: FILE appears with something in it (within the patience).
wait_for_file() {
  wait_until "${2:-$patience}" test -s "$1"
}

# wait_for_line FILE PATTERN [SECONDS]: a line of FILE matches the grep PATTERN.
wait_for_line() {
  wait_until "${3:-$patience}" grep -qs -- "$2" "$1"
}
