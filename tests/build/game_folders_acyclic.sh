#!/usr/bin/env bash
# The folders of game/ depend on one another in one direction only: collects "folder -> folder"
# from the includes of every game file and fails, naming the loop, when they form a cycle.
# Usage: game_folders_acyclic.sh SOURCE_DIR
set -euo pipefail

cd "${1:?usage: $0 SOURCE_DIR}/game"
edges=$(grep -rHo --include='*.cpp' --include='*.hpp' '#include "game/[a-z_]*/' . |
  sed -E 's|^\./([a-z_]+)/[^:]*:#include "game/([a-z_]+)/$|\1 \2|' |
  awk '$1 != $2' | sort -u)
if ! loop=$(printf '%s\n' "$edges" | tsort 2>&1 > /dev/null) || [ -n "$loop" ]; then
  echo "FAIL: the folders of game/ include one another in a circle:"
  echo "$loop"
  echo "folder dependencies found:"
  echo "$edges"
  exit 1
fi
echo "PASS: $(printf '%s\n' "$edges" | wc -l) folder dependencies, no cycle"
