#!/usr/bin/env bash
# Checks that tools/test.sh runs whole tiers whatever GoogleTest variables the shell holds: with
# a filter, sharding, fail-fast and Bazel's filter left in the environment, its core tier must
# still run every test that the core binary lists. Usage: tools/check-test-env.sh (BUILD_DIR as
# for tools/test.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
log="$build/check-test-env.log"

GTEST_FILTER='PlacementText.*' GTEST_TOTAL_SHARDS=3 GTEST_SHARD_INDEX=1 GTEST_FAIL_FAST=1 \
  GTEST_REPEAT=2 TESTBRIDGE_TEST_ONLY='PlacementText.*' BUILD_DIR="$build" \
  bash tools/test.sh core >"$log" 2>&1 || {
  tail -n 40 "$log"
  echo "check-test-env: the core tier failed"
  exit 1
}

# Every test of the binary, listed in a clean environment.
listed=$(env -i PATH="$PATH" "$build/native/core_tests" --gtest_list_tests | grep -c '^  ')
ran=$(grep -aoE '^== tier core: [0-9]+ passed' "$log" | grep -oE '[0-9]+' | tail -n1)
if [ "${ran:-0}" -ne "$listed" ]; then
  echo "check-test-env: the core tier ran ${ran:-0} of $listed tests"
  exit 1
fi
echo "check-test-env: the core tier ran all $listed tests"
