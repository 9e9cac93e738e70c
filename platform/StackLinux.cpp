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
#include <optional>

namespace tarnivel::platform {
namespace {

const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
// The stack a thread of the usual kind is given.
constexpr rlim_t usualThreadStack = rlim_t{8} << 20;
// Below a stack the kernel keeps this much free.
constexpr std::uintptr_t guardGap = std::uintptr_t{1} << 20;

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

// The stack's limits, where they can be read and the soft one is finite.
std::optional<rlimit> finiteStackLimit() {
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) != 0 || stack.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return stack;
}

// Raises the soft limit towards wanted, as far as the hard limit allows: the raised soft limit,
// or none where it was not raised.
std::optional<rlim_t> raisedStackLimit(const rlimit& stack, std::size_t wanted) {
    if (stack.rlim_cur >= wanted) return std::nullopt;
    rlimit raised = stack;
    raised.rlim_cur = stack.rlim_max == RLIM_INFINITY ? rlim_t{wanted} : std::min(stack.rlim_max, rlim_t{wanted});
    if (raised.rlim_cur <= stack.rlim_cur || setrlimit(RLIMIT_STACK, &raised) != 0) return std::nullopt;
    return raised.rlim_cur;
}

// Whether the stack has room to grow `need` bytes below its top, which is at or above `here`.
// So far it has grown no further than its old limit, `grown`, below its top, and the kernel put
// every other mapping further down than that: what must be free is what lies below, down to
// `need` and the guard gap under it.
bool roomToGrow(std::uintptr_t here, rlim_t grown, rlim_t need) {
    if (need <= grown) return true;
    const std::uintptr_t reach = need + guardGap;
    return here > reach && nothingMappedIn(here - reach, here - (grown & ~(pageSize - 1)));
}

// The stack limit sizes every new thread's stack as well: raised, it gives other threads the
// usual size.
void keepUsualThreadStacks() {
    const std::optional<rlimit> stack = finiteStackLimit();
    if (!stack || stack->rlim_cur <= usualThreadStack) return;
    pthread_attr_t threads;
    if (pthread_attr_init(&threads) != 0) return;
    pthread_attr_setstacksize(&threads, usualThreadStack);
    pthread_setattr_default_np(&threads);
    pthread_attr_destroy(&threads);
}

}  // namespace

void reserveMainThreadStack(std::size_t wanted, std::size_t needed, char** argv) {
    // The soft limit is raised where it is lower. The kernel placed the program's other
    // mappings when it started; where they left the stack room to grow that far (nearly always,
    // with the usual address randomisation), or at least as far as it needs, raising the limit
    // is enough, and otherwise the program starts afresh, once, laid out for the raised limit.
    if (const std::optional<rlimit> stack = finiteStackLimit()) {
        if (const std::optional<rlim_t> raised = raisedStackLimit(*stack, wanted)) {
            const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) & ~(pageSize - 1);
            // Returns only when it failed; the raised limit still lets the stack grow into
            // whatever room there is.
            if (!roomToGrow(here, stack->rlim_cur, std::min(*raised, rlim_t{needed}))) execv("/proc/self/exe", argv);
        }
    }
    keepUsualThreadStacks();
}

}  // namespace tarnivel::platform
