// The main thread's stack reservation: the limit is raised in place where the memory layout
// leaves the stack room, or room for what it needs, the program starts afresh where a mapping
// stands in the way of that, and the threads it starts keep the usual stack size.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Stack.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

using tarnivel::platform::reserveMainThreadStack;

constexpr std::size_t reserved = std::size_t{64} << 20;
constexpr std::size_t needed = std::size_t{16} << 20;   // less than the room mapInTheStacksWay leaves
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

// The reservation of `reserved`, `least` of it needed, in a child that has the usual limit,
// after `prepare`. A child that goes on says so through the pipe; one that started afresh is
// this test program again, running no case, and says nothing.
Outcome reserveInAChild(void (*prepare)(), std::size_t least) {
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
        char program[] = "platform_stack_tests";
        char noCase[] = "--gtest_filter=-*";
        char* argv[] = {program, noCase, nullptr};
        reserveMainThreadStack(reserved, least, argv);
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
    const Outcome outcome = reserveInAChild(nothing, reserved);
    EXPECT_EQ(outcome, Outcome::RaisedInPlace) << nameOf(outcome);
}

TEST_F(StackTest, StartsAfreshWhereAMappingStandsInTheWay) {
    const Outcome outcome = reserveInAChild(mapInTheStacksWay, reserved);
    EXPECT_EQ(outcome, Outcome::StartedAfresh) << nameOf(outcome);
}

// Starting afresh loads every library again before the first window shows: a mapping beyond
// what the stack needs, if short of all it may have, leaves it where it is.
TEST_F(StackTest, RaisesTheLimitInPlaceWhereAMappingLeavesWhatTheStackNeeds) {
    const Outcome outcome = reserveInAChild(mapInTheStacksWay, needed);
    EXPECT_EQ(outcome, Outcome::RaisedInPlace) << nameOf(outcome);
}

// Started with it, the program is this test program run with this flag and the number of the
// descriptor to report on.
constexpr std::string_view reportFlag = "--report-thread-stack";

// The stack size of a thread started now, as the thread itself finds it.
std::size_t newThreadsStack() {
    std::size_t size = 0;
    std::thread([&size] {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }).join();
    return size;
}

struct Report {
    std::size_t threadStack = 0;
    bool startedAfresh = false;   // reported by a program started with reportFlag
};

// Reserves the stack first thing, as the game does, starts a thread and reports its stack size.
int reserveAndReport(int descriptor, char** argv, bool startedAfresh) {
    reserveMainThreadStack(reserved, reserved, argv);
    const Report report{newThreadsStack(), startedAfresh};
    return write(descriptor, &report, sizeof report) == sizeof report ? 0 : 3;
}

enum class Start { UsualLimit, LimitAboveTheReservation, MappingInTheWay };

// A new thread's stack size in a child started as `start` says; a zero size where it reported
// nothing or failed.
Report threadStackInAChild(Start start) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        std::string descriptor = std::to_string(channel[1]);
        char program[] = "platform_stack_tests";
        std::string flag(reportFlag);
        char* argv[] = {program, flag.data(), descriptor.data(), nullptr};
        rlimit limit{};
        getrlimit(RLIMIT_STACK, &limit);
        limit.rlim_cur = start == Start::LimitAboveTheReservation ? reserved : usualLimit;
        if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(2);
        switch (start) {
        case Start::UsualLimit: _exit(reserveAndReport(channel[1], argv, false));
        // Started with the limit already this high, the C library sizes new threads by it.
        case Start::LimitAboveTheReservation: execv("/proc/self/exe", argv); _exit(4);
        // The reservation starts the program afresh, which then runs as started with the flag.
        case Start::MappingInTheWay: mapInTheStacksWay(); _exit(reserveAndReport(channel[1], argv, false));
        }
        _exit(5);
    }
    close(channel[1]);
    Report report;
    const bool spoke = read(channel[0], &report, sizeof report) == sizeof report;
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || !spoke) {
        return {};
    }
    return report;
}

// Threads started after the reservation keep the usual stack size, however high the main
// thread's limit: raised in place, raised before the program started, or raised and the program
// started afresh, where the C library would size every new thread by it.
TEST_F(StackTest, NewThreadsKeepTheUsualStackSize) {
    const struct {
        const char* what;
        Start start;
        bool startsAfresh;
    } cases[] = {
        {"the usual limit, raised in place", Start::UsualLimit, false},
        {"a limit above the reservation from the start", Start::LimitAboveTheReservation, true},
        {"a mapping in the way, started afresh", Start::MappingInTheWay, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Report report = threadStackInAChild(c.start);
        ASSERT_GT(report.threadStack, 0u) << "the child reported nothing";
        EXPECT_EQ(report.startedAfresh, c.startsAfresh);
        EXPECT_LE(report.threadStack, usualLimit) << (report.threadStack >> 20) << " MiB";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == reportFlag) return reserveAndReport(std::atoi(argv[2]), argv, true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
