// The main thread's stack reservation: the limit is raised in place where the memory layout
// leaves the stack room, and the program starts afresh where a mapping stands in its way.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Stack.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

using tarnivel::toolkit::reserveMainThreadStack;

constexpr std::size_t reserved = std::size_t{64} << 20;
constexpr rlim_t usualLimit = rlim_t{8} << 20;

enum class Outcome { RaisedInPlace, StartedAfresh, Failed };

const char* nameOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::RaisedInPlace: return "raised in place";
    case Outcome::StartedAfresh: return "started afresh";
    case Outcome::Failed: return "failed";
    }
    return "?";
}

// Something mapped 32 MiB below the stack's top: inside the reserved room, beyond the usual.
[[gnu::noinline]] void mapInTheStacksWay() {
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    void* const at = reinterpret_cast<void*>((here - (std::uintptr_t{32} << 20)) & ~(page - 1));
    mmap(at, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
}

void nothing() {}

// The reservation in a child that has the usual limit, after `prepare`. A child that goes on
// says so through the pipe; one that started afresh is this test program again, running no
// case, and says nothing.
Outcome reserveInAChild(void (*prepare)()) {
    int channel[2];
    if (pipe(channel) != 0) return Outcome::Failed;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Started afresh, the test program would report its empty run.
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        rlimit limit{};
        getrlimit(RLIMIT_STACK, &limit);
        limit.rlim_cur = usualLimit;
        if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(2);
        prepare();
        char program[] = "toolkit_stack_tests";
        char noCase[] = "--gtest_filter=-*";
        char* argv[] = {program, noCase, nullptr};
        reserveMainThreadStack(reserved, argv);
        getrlimit(RLIMIT_STACK, &limit);
        const char said = limit.rlim_cur >= reserved ? 'R' : 'L';
        _exit(write(channel[1], &said, 1) == 1 ? 0 : 3);
    }
    close(channel[1]);
    char said = 0;
    const bool spoke = read(channel[0], &said, 1) == 1;
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return Outcome::Failed;
    }
    if (!spoke) return Outcome::StartedAfresh;
    return said == 'R' ? Outcome::RaisedInPlace : Outcome::Failed;
}

class StackTest : public ::testing::Test {
protected:
    void SetUp() override {
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < reserved) {
            GTEST_SKIP() << "the hard stack limit is below " << (reserved >> 20) << " MiB";
        }
    }
};

TEST_F(StackTest, RaisesTheLimitInPlaceWhereTheStackHasRoom) {
    const Outcome outcome = reserveInAChild(nothing);
    EXPECT_EQ(outcome, Outcome::RaisedInPlace) << nameOf(outcome);
}

TEST_F(StackTest, StartsAfreshWhereAMappingStandsInTheWay) {
    const Outcome outcome = reserveInAChild(mapInTheStacksWay);
    EXPECT_EQ(outcome, Outcome::StartedAfresh) << nameOf(outcome);
}

}  // namespace
