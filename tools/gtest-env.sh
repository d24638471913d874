# Sourced by tools/test.sh: a tier runs all of its tests whatever the shell left behind. GoogleTest
# reads its flags from GTEST_* variables (a filter, sharding, a repeat, fail-fast...) and Bazel's
# TESTBRIDGE_* ones; Wine hands them on to the Windows test programs, and a tier that ran part
# of its tests would still count as passed. The tiers give their own flags on the command line.
drop_gtest_environment() {
  local name
  while read -r name; do
    unset "$name"
  done < <(compgen -e | grep -E '^(GTEST_|TESTBRIDGE_)' || true)
}
