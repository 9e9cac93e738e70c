// Linux: raising the main thread's stack limit, and starting afresh where the layout leaves no room.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace tarnivel::platform {
namespace {

const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));

// Whether nothing at all is mapped in [low, high): a mapping that may replace nothing is asked
// for there, and the kernel refuses it wherever something is. One system call, on the way to the
// first frame, instead of reading and parsing the list of every mapping.
bool nothingMappedIn(std::uintptr_t low, std::uintptr_t high) {
    void* const wanted = reinterpret_cast<void*>(low);
    const std::size_t length = high - low;
    void* const got = mmap(wanted, length, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == MAP_FAILED) return false;
    munmap(got, length);
    // A kernel before 4.17 takes the address as a hint, and maps elsewhere when it is taken.
    return got == wanted;
}

}  // namespace

void reserveMainThreadStack(std::size_t wanted, std::size_t needed, char** argv) {
    // The soft limit is raised where it is lower. The kernel placed the program's other
    // mappings when it started; where they left the stack room to grow that far (nearly always,
    // with the usual address randomisation), or at least as far as it needs, raising the limit
    // is enough, and otherwise the program starts afresh, once, laid out for the raised limit.
    constexpr rlim_t threadStack = rlim_t{8} << 20;
    constexpr std::uintptr_t guardGap = std::uintptr_t{1} << 20;   // the kernel keeps it free
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur < wanted) {
        rlimit raised = stack;
        raised.rlim_cur = stack.rlim_max == RLIM_INFINITY ? rlim_t{wanted}
                                                          : std::min(stack.rlim_max, rlim_t{wanted});
        if (raised.rlim_cur > stack.rlim_cur && setrlimit(RLIMIT_STACK, &raised) == 0) {
            // The stack's top is at or above this frame, and so far it has grown no further
            // than the old limit below its top, while the kernel put every other mapping
            // further down than that. What the stack needs free is what lies below, down to
            // what it needs (or the raised limit, where that is less) and the guard gap under it.
            const auto here =
                reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) & ~(pageSize - 1);
            const rlim_t need = std::min(raised.rlim_cur, rlim_t{needed});
            const std::uintptr_t reach = need + guardGap;
            const std::uintptr_t grown = stack.rlim_cur & ~(pageSize - 1);
            const bool room = need <= stack.rlim_cur ||
                              (here > reach && nothingMappedIn(here - reach, here - grown));
            // Returns only when it failed; the raised limit still lets the stack grow into
            // whatever room there is.
            if (!room) execv("/proc/self/exe", argv);
        }
    }
    // The limit sizes every new thread's stack as well; other threads keep the usual size.
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur > threadStack) {
        pthread_attr_t threads;
        if (pthread_attr_init(&threads) == 0) {
            pthread_attr_setstacksize(&threads, threadStack);
            pthread_setattr_default_np(&threads);
            pthread_attr_destroy(&threads);
        }
    }
}

}  // namespace tarnivel::platform
