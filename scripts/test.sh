#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole
# suite twice: a normal build, then the same suite with AddressSanitizer and
# UndefinedBehaviorSanitizer. The normal build is also installed into a
# temporary prefix and packaged, the installed files are validated, and the
# running window is read over the accessibility bus.
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${CHECK_PACKAGES[@]}" "${A11Y_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$TMP/runtime" "$TMP/config"
chmod 700 "$TMP/runtime"
export XDG_RUNTIME_DIR="$TMP/runtime" XDG_CONFIG_HOME="$TMP/config" QT_QPA_PLATFORM=offscreen

configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPTC_WERROR=ON -DPTC_SKIP_DIRS=
ctest --test-dir "$ROOT/build" --output-on-failure -j 4 --repeat until-pass:2
bash "$ROOT/scripts/check-install.sh" "$ROOT/build"
# A real window on a virtual display, read over AT-SPI as a screen reader would.
(unset QT_QPA_PLATFORM; bash "$ROOT/scripts/a11y-check.sh" "$ROOT/build/bin/ptconsole" "$TMP/a11y.txt")

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
configure_and_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPTC_SANITIZE=ON -DPTC_WERROR=ON -DPTC_BUILD_BENCH=OFF -DPTC_SKIP_DIRS=
ctest --test-dir "$ROOT/build-asan" --output-on-failure -j 4 --repeat until-pass:2
# Randomized receive-path runs, longer than in ctest, under the sanitizers.
PTC_FUZZ_SECONDS="${PTC_FUZZ_SECONDS:-10}" "$ROOT/build-asan/bin/receive_fuzz_tests"
echo "All tests passed (normal and sanitizer builds)."
