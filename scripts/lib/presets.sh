# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that build through CMakePresets.json: every core for
# the build and the tests unless the caller says otherwise, and the packages
# installed once per test command (scripts/test.sh installs them first and
# says so in QUADRIX_DEPS_INSTALLED).
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# install_deps [OPTION…]: install-deps.sh with those options (default: all).
install_deps() {
  [ -n "${QUADRIX_DEPS_INSTALLED:-}" ] || ./scripts/install-deps.sh "$@"
}
