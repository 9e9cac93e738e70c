// Times programs from their start until their first window is mapped on the X server, and reads
// their peak memory once settled; the programs take turns, and the report is JSON on stdout.
//
//     startup_probe RUNS SETTLE_MS PROGRAM...
//
// Each round starts every program once, in turn, after one warm-up round that is not counted,
// so the disk cache and the font cache are warm for all of them alike.
#include "PeakMemory.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double mappedMs = -1;   // -1: never mapped within the time limit
    long peakKb = -1;
};

// Waits until a top-level window is mapped, or the limit passes; true when one was.
bool waitForMap(xcb_connection_t* connection, Clock::time_point limit) {
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
        if (left.count() <= 0) return false;
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

// A round trip, so every event of the previous run has arrived, then throws them away.
void drainEvents(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
}

Run measure(xcb_connection_t* connection, const char* program, int settleMs) {
    drainEvents(connection);
    Run run;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        _exit(127);
    }
    if (waitForMap(connection, start + std::chrono::seconds(20))) {
        run.mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        run.peakKb = tarnivel::bench::peakResidentKb(std::to_string(child));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS SETTLE_MS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    const std::vector<const char*> programs(argv + 3, argv + argc);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 1;
    }
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
    // Without a window manager every top-level window is a child of the root window, so its
    // mapping is announced to whoever listens for the root's substructure.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);

    std::vector<std::vector<Run>> results(programs.size());
    for (int round = 0; round <= runs; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Run run = measure(connection, programs[p], settleMs);
            if (round > 0) results[p].push_back(run);
        }
    }
    xcb_disconnect(connection);

    std::printf("{\"programs\": [");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s\n  {\"path\": \"%s\", \"mapped_ms\": [", p ? "," : "", programs[p]);
        for (std::size_t r = 0; r < results[p].size(); ++r) {
            std::printf("%s%.2f", r ? ", " : "", results[p][r].mappedMs);
        }
        std::printf("], \"peak_kb\": [");
        for (std::size_t r = 0; r < results[p].size(); ++r) {
            std::printf("%s%ld", r ? ", " : "", results[p][r].peakKb);
        }
        std::printf("]}");
    }
    std::printf("\n]}\n");
    return 0;
}
