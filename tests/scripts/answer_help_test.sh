#!/usr/bin/env bash
# Every script of scripts/ answers --help with its usage and does nothing else: each runs from a
# copy of the folder, with a PATH that holds only what printing the usage takes (so a script
# that went on to build, install or run git fails for want of the command), must end with
# status 0 having printed its text, and must leave the copy as it found it.
set -euo pipefail
scripts=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$scripts" "$scratch/scripts"
mkdir "$scratch/bin"
for tool in bash sed dirname env; do
  ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
# The interpreter itself, not a version manager's shim that needs more of PATH.
ln -s "$(python3 -c 'import sys; print(sys.executable)')" "$scratch/bin/python3"
before=$(cd "$scratch" && find . | sort)

failures=0
for script in "$scratch"/scripts/*; do
  [ -f "$script" ] && [ -x "$script" ] || continue
  name=$(basename "$script")
  if ! out=$(cd "$scratch" && PATH="$scratch/bin" "scripts/$name" --help 2>&1 < /dev/null); then
    echo "$name --help failed: $out" >&2
    failures=$((failures + 1))
  elif [ -z "$out" ]; then
    echo "$name --help printed nothing" >&2
    failures=$((failures + 1))
  fi
done

after=$(cd "$scratch" && find . -not -path './scripts/__pycache__*' | sort)
if [ "$before" != "$after" ]; then
  echo "--help left files behind:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  failures=$((failures + 1))
fi
echo "answer_help_test: $failures failure(s)"
[ "$failures" -eq 0 ]
