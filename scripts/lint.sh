#!/usr/bin/env bash
# Checks C++ files: clang-format's style, then clang-tidy's bugprone and performance checks on
# the sources, through the dev build's compile commands. Exits non-zero on a finding.
#   lint.sh         the files changed from main (and new ones): what to run before a commit
#   lint.sh --ci    style of every file; clang-tidy on the files the last commit changed (CI)
#   lint.sh --all   every file, both checks
set -euo pipefail
cd "$(dirname "$0")/.."
changedSince() { git diff --name-only --diff-filter=ACMR "$1" -- '*.cpp' '*.h'; }
case "${1:-}" in
  --all) mapfile -t files < <(git ls-files '*.cpp' '*.h'); mapfile -t tidyFiles < <(printf '%s\n' "${files[@]}") ;;
  --ci)
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    mapfile -t tidyFiles < <(git rev-parse -q --verify HEAD~1 > /dev/null && changedSince HEAD~1 || true) ;;
  *)
    base=$(git merge-base HEAD main 2>/dev/null || echo HEAD)
    mapfile -t files < <(changedSince "$base"; git ls-files --others --exclude-standard -- '*.cpp' '*.h')
    mapfile -t tidyFiles < <(printf '%s\n' "${files[@]}") ;;
esac
[ ${#files[@]} -gt 0 ] || { echo "lint: no C++ files to check"; exit 0; }

bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format-14 --dry-run --Werror "$f" > /dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'lint: not in the code style (clang-format-14 -i FILE mends it):\n'; printf '  %s\n' "${bad[@]}"
  exit 1
fi

[ -f build/dev/compile_commands.json ] || cmake --preset dev > /dev/null
mapfile -t sources < <(printf '%s\n' "${tidyFiles[@]}" | grep -E '^(src|tools)/.*\.cpp$' || true)
[ ${#sources[@]} -gt 0 ] || { echo "lint: style ok; no sources for clang-tidy"; exit 0; }
# Generated protobuf headers must exist for the network sources to parse.
cmake --build --preset dev --target gyro_net -j "$(nproc)" > /dev/null
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy-14 -p build/dev --quiet > /tmp/lint-tidy.$$ 2>&1 || {
  grep -E "(warning|error):" /tmp/lint-tidy.$$ | sort -u; rm -f /tmp/lint-tidy.$$
  echo "lint: clang-tidy findings above"; exit 1; }
rm -f /tmp/lint-tidy.$$
echo "lint: ${#files[@]} files in style, ${#sources[@]} sources clean under clang-tidy"
