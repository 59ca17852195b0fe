#!/usr/bin/env bash
# Every shell script of scripts/ and tests/scripts/ parses (bash -n) and passes shellcheck at
# warning level, following what it sources (scripts/.shellcheckrc says what is left out, and
# why). Names each file that does not.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t files < <(grep -lE '^#!/usr/bin/env bash|^# shellcheck shell=bash' scripts/* tests/scripts/*.sh)
[ ${#files[@]} -gt 10 ] || { echo "found only ${#files[@]} shell scripts: ${files[*]}" >&2; exit 1; }
failed=0
for file in "${files[@]}"; do
  bash -n "$file" || { echo "does not parse: $file" >&2; failed=1; }
done
shellcheck -x -S warning "${files[@]}" || failed=1
[ "$failed" = 0 ] && echo "${#files[@]} scripts: parsed, no shellcheck warning"
exit "$failed"
