#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite twice: a normal
# build, then the same suite with AddressSanitizer and UndefinedBehaviorSanitizer.
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}"

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$TMP/runtime" "$TMP/config"
chmod 700 "$TMP/runtime"
export XDG_RUNTIME_DIR="$TMP/runtime" XDG_CONFIG_HOME="$TMP/config" QT_QPA_PLATFORM=offscreen

configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPTC_SKIP_DIRS=
ctest --test-dir "$ROOT/build" --output-on-failure -j 2

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
configure_and_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPTC_SANITIZE=ON -DPTC_BUILD_BENCH=OFF -DPTC_SKIP_DIRS=
ctest --test-dir "$ROOT/build-asan" --output-on-failure -j 2
echo "All tests passed (normal and sanitizer builds)."
