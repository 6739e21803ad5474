#!/usr/bin/env bash
# The folders of a source tree (game/, engine/) depend on one another in one direction only:
# collects "folder -> folder" from the includes of every file of the tree and fails, naming the
# loop, when they form a cycle. The files at the top of the tree count as one folder, "(top)".
# Usage: folders_acyclic.sh SOURCE_DIR TREE
set -euo pipefail

usage="usage: $0 SOURCE_DIR TREE"
tree=${2:?$usage}
cd "${1:?$usage}/$tree"
edges=$(grep -rHo --include='*.cpp' --include='*.hpp' "#include \"$tree/[A-Za-z_]*[/.]" . |
  awk -F: '{
    file = substr($1, 3)
    from = index(file, "/") ? substr(file, 1, index(file, "/") - 1) : "(top)"
    target = substr($2, length("#include \"'"$tree"'/") + 1)
    to = target ~ /\/$/ ? substr(target, 1, length(target) - 1) : "(top)"
    if (from != to) print from, to
  }' | sort -u)
if ! loop=$(printf '%s\n' "$edges" | tsort 2>&1 > /dev/null) || [ -n "$loop" ]; then
  echo "FAIL: the folders of $tree/ include one another in a circle:"
  echo "$loop"
  echo "folder dependencies found:"
  echo "$edges"
  exit 1
fi
echo "PASS: $(printf '%s\n' "$edges" | wc -l) folder dependencies in $tree/, no cycle"
