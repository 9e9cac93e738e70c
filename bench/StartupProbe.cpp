// Times programs from their start until their first window is mapped on the X server and until
// that window's first frame is painted into it, and reads their peak memory once settled; the
// programs take turns, and the report is JSON on stdout.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
//     startup_probe RUNS SETTLE_MS PROGRAM...
//
// Each round starts every program once, in turn, after one warm-up round that is not counted,
// so the disk cache and the font cache are warm for all of them alike.
#include "PeakMemory.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double mappedMs = -1;    // -1: never mapped within the time limit
    double paintedMs = -1;   // -1: never painted within the time limit
    double cpuMs = -1;       // the processor time its threads had used by then
    long peakKb = -1;
};

// The processor time all threads of a process have had so far, from the scheduler's own count
// in nanoseconds: on a busy machine it stays what the program needs, while the wall-clock time
// grows with the wait for a core.
double processorMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* folder = opendir(tasks.c_str())) {
        while (const dirent* task = readdir(folder)) {
            if (task->d_name[0] == '.') continue;
            std::ifstream schedstat(tasks + "/" + task->d_name + "/schedstat");
            double onCpuNs = 0;
            if (schedstat >> onCpuNs) total += onCpuNs / 1e6;
        }
        closedir(folder);
    }
    return total;
}

std::uint8_t damageEvent = 0;   // the first event code of the Damage extension

// Follows the program's top-level windows from their creation: each gets a Damage object, so
// whatever the program draws into it is reported. Returns once the first window mapped has
// been drawn into, or the limit passes.
void waitForFirstFrame(xcb_connection_t* connection, pid_t child, Clock::time_point start,
                       Clock::time_point limit, Run& run) {
    const int fd = xcb_get_file_descriptor(connection);
    xcb_window_t shown = XCB_NONE;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const auto type = event->response_type & 0x7f;
            const double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (!created->override_redirect) {
                    xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection);
                }
            } else if (type == XCB_MAP_NOTIFY && shown == XCB_NONE) {
                const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!mapped->override_redirect) {
                    shown = mapped->window;
                    run.mappedMs = at;
                }
            } else if (damageEvent && type == damageEvent + XCB_DAMAGE_NOTIFY && shown != XCB_NONE &&
                       reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == shown) {
                run.paintedMs = at;
                run.cpuMs = processorMs(child);
            }
            std::free(event);
            if (run.paintedMs >= 0) return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
        if (left.count() <= 0) return;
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
    waitForFirstFrame(connection, child, start, start + std::chrono::seconds(20), run);
    if (run.paintedMs >= 0) {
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
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "startup_probe: the X server has no Damage extension\n");
        return 1;
    }
    damageEvent = damage->first_event;
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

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
        std::printf("], \"painted_ms\": [");
        for (std::size_t r = 0; r < results[p].size(); ++r) {
            std::printf("%s%.2f", r ? ", " : "", results[p][r].paintedMs);
        }
        std::printf("], \"cpu_ms\": [");
        for (std::size_t r = 0; r < results[p].size(); ++r) {
            std::printf("%s%.2f", r ? ", " : "", results[p][r].cpuMs);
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
