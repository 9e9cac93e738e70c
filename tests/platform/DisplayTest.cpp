// Opening the display: after a good start, Qt's messages go on where they went before.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"

#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tarnivel::platform::openApplication;

// A handler of the program's own, there before the application is made: it writes each message
// tagged with its type and category.
void taggingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::fprintf(stderr, "[%d %s] %s\n", static_cast<int>(type), context.category ? context.category : "",
                 qPrintable(text));
}

// In a child process on the platforms given (offscreen by default), with Qt telling of each
// library it loads: the handler installed (none: Qt's own stays), the application made, a warning
// of ours, and the image plugins loaded. Returns the lines the child wrote to the error output, or
// one line "failed: ..." where it did not end well.
std::vector<std::string> startInAChild(QtMessageHandler handler, const char* platforms = "offscreen") {
    int channel[2];
    if (pipe(channel) != 0) return {"failed: no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        dup2(channel[1], STDERR_FILENO);
        close(channel[1]);
        setenv("QT_QPA_PLATFORM", platforms, 1);
        unsetenv("XDG_RUNTIME_DIR");
        setenv("QT_LOGGING_RULES", "qt.core.library.debug=true", 1);
        if (handler) qInstallMessageHandler(handler);
        static int argc = 1;
        static char program[] = "platform_display_tests";
        static char* argv[] = {program, nullptr};
        const auto application = openApplication(argc, argv);
        qWarning("a warning of ours after the start");
        QImageReader::supportedImageFormats();
        std::fflush(stderr);
        _exit(0);
    }
    close(channel[1]);
    std::string written;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        written.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return {"failed: no child"};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {"failed: status " + std::to_string(status) + ", after:\n" + written};
    }
    std::vector<std::string> lines;
    std::istringstream stream(written);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The first line that starts with `tag` and holds `text`; the number of lines where none does.
std::size_t firstLine(const std::vector<std::string>& lines, const std::string& tag, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(tag) && lines[i].find(text) != std::string::npos) return i;
    }
    return lines.size();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + '\n';
    return all;
}

// After a good start, Qt's messages reach the handler that was there before the application was
// made, or the error output where there was none: first what Qt said while the application was
// being made (held until its platform had started), then what is said after, ours and Qt's own,
// each with its type and category.
TEST(DisplayTest, AfterAGoodStartQtsMessagesReachThePreviousHandler) {
    const struct {
        const char* what;
        QtMessageHandler handler;
        const char *libraryTag, *warningTag;
    } cases[] = {
        {"a handler of the program's own", taggingHandler, "[0 qt.core.library] ", "[1 default] "},
        {"Qt's own handler, to the error output", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = startInAChild(c.handler);
        ASSERT_FALSE(lines.size() == 1 && lines[0].starts_with("failed: ")) << lines[0];
        const std::size_t platform = firstLine(lines, c.libraryTag, "/platforms/libqoffscreen.so\" loaded library");
        const std::size_t ours = firstLine(lines, c.warningTag, "a warning of ours after the start");
        const std::size_t images = firstLine(lines, c.libraryTag, "/imageformats/");
        EXPECT_LT(platform, lines.size()) << "what Qt said during the start is lost:\n" << joined(lines);
        EXPECT_LT(ours, lines.size()) << "our warning after the start is lost:\n" << joined(lines);
        EXPECT_LT(images, lines.size()) << "what Qt said after the start is lost:\n" << joined(lines);
        EXPECT_LT(platform, ours) << joined(lines);
        EXPECT_LT(ours, images) << joined(lines);
    }
}

// What the display's client library writes itself while the application is being made reaches
// the error output, in its place among Qt's messages, once another platform has started: here
// libwayland's complaint that XDG_RUNTIME_DIR is not set, before Qt's report on its plugin.
TEST(DisplayTest, AfterAGoodStartTheDisplayLibrarysOwnLinesReachTheErrorOutput) {
    const std::vector<std::string> lines = startInAChild(nullptr, "wayland;offscreen");
    ASSERT_FALSE(lines.size() == 1 && lines[0].starts_with("failed: ")) << lines[0];
    if (firstLine(lines, "", "Could not find the Qt platform plugin \"wayland\"") < lines.size()) {
        GTEST_SKIP() << "Qt's Wayland plugin is not installed";
    }
    const std::size_t library = firstLine(lines, "error: ", "XDG_RUNTIME_DIR");
    const std::size_t plugin = firstLine(lines, "", "Qt platform plugin \"wayland\"");
    const std::size_t offscreen = firstLine(lines, "", "/platforms/libqoffscreen.so\" loaded library");
    EXPECT_LT(library, lines.size()) << "libwayland's line is lost:\n" << joined(lines);
    EXPECT_LT(library, plugin) << joined(lines);
    EXPECT_LT(plugin, lines.size()) << joined(lines);
    EXPECT_LT(offscreen, lines.size()) << joined(lines);
}

}  // namespace
