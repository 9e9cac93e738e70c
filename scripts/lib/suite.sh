# The CTest parts of the README's test command, shared by scripts/test and scripts/stress so both
# run them alike: the plain build's suite in build/ and the sanitizer build's in build-asan.
# Sourced after setup.sh; not run on its own.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# suite_ctest DIR [CTEST-OPTION...]: the whole suite of the build in DIR, every core busy, the
# output of each case that fails shown. Sets suite_failed to the failing cases' names, one a
# line (empty when all passed, or when CTest failed before any case ran).
suite_ctest() {
    local dir=$1 status=0
    shift
    suite_failed=
    # CTest leaves the last list of failures in place when nothing fails.
    rm -f "$dir/Testing/Temporary/LastTestsFailed.log"
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@") ||
        status=$?
    if [ -s "$dir/Testing/Temporary/LastTestsFailed.log" ]; then
        suite_failed=$(sed 's/^[0-9]*://' "$dir/Testing/Temporary/LastTestsFailed.log")
    fi
    return $status
}

# sanitizer_configure_and_build: build-asan, with the sanitizers' options in the environment.
sanitizer_configure_and_build() {
    sanitizer_environment
    configure_and_build build-asan "${sanitizer_build_options[@]}"
}
