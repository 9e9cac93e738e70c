// Linux: libwayland's log handler, set ahead of Qt's Wayland plugin.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WaylandLog.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tarnivel::platform {
namespace {

LibraryLog waylandLog = nullptr;

// libwayland's log handler, given a format and its arguments; each call is one message.
void waylandWrote(const char* format, va_list arguments) {
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (length < 0) return;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.pop_back();
    waylandLog(text.c_str());
}

}  // namespace

// The library Qt's Wayland plugin links, loaded ahead of it so its handler is set in time; the
// plugin then finds it loaded. It stays loaded, as the handler must.
void catchWaylandLog(LibraryLog log) {
    void* const library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    using Handler = void (*)(const char* format, va_list arguments);
    const auto setHandler = reinterpret_cast<void (*)(Handler)>(dlsym(library, "wl_log_set_handler_client"));
    if (!setHandler) return;
    waylandLog = log;
    setHandler(waylandWrote);
}

}  // namespace tarnivel::platform
