// Raising the main thread's stack limit, and starting afresh where the layout leaves no room.
#include "toolkit/Stack.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace tarnivel::toolkit {

void reserveMainThreadStack(std::size_t bytes, char** argv) {
    // The soft limit is raised where it is lower. The kernel placed the program's other
    // mappings when it started; where they left the stack room to grow that far (nearly always,
    // with the usual address randomisation) raising the limit is enough, and otherwise the
    // program starts afresh, once, laid out for the raised limit.
    const auto wanted = static_cast<rlim_t>(bytes);
    constexpr rlim_t threadStack = rlim_t{8} << 20;
    constexpr std::uintptr_t guardGap = std::uintptr_t{1} << 20;   // the kernel keeps it free
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur < wanted) {
        rlimit raised = stack;
        raised.rlim_cur = stack.rlim_max == RLIM_INFINITY ? wanted : std::min(stack.rlim_max, wanted);
        if (raised.rlim_cur > stack.rlim_cur && setrlimit(RLIMIT_STACK, &raised) == 0) {
            // From the stack's top down to the mapping below it.
            const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            std::uintptr_t below = 0, room = 0;
            std::ifstream maps("/proc/self/maps");
            for (std::string line; std::getline(maps, line);) {
                unsigned long start = 0, end = 0;
                if (std::sscanf(line.c_str(), "%lx-%lx", &start, &end) != 2) continue;
                if (start <= here && here < end) {
                    room = end - below;
                    break;
                }
                below = end;
            }
            // Returns only when it failed; the raised limit still lets the stack grow into
            // whatever room there is.
            if (room < raised.rlim_cur + guardGap) execv("/proc/self/exe", argv);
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

}  // namespace tarnivel::toolkit
