// Opening the display: after a good start, Qt's messages go on where they went before.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"
#include "platform/MessageHold.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using tarnivel::platform::openApplication;

// A handler of the program's own, there before the application is made: it writes each message
// tagged with its type and category.
void taggingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::fprintf(stderr, "[%d %s] %s\n", static_cast<int>(type), context.category ? context.category : "",
                 qPrintable(text));
}

// What a child process wrote to the error output, and how it ended (as waitpid tells it).
struct Child {
    std::string written;
    int status = -1;
};

// In a child process on the platforms given, with Qt telling of each library it loads: the
// handler installed (none: Qt's own stays), the application made (calling duringStart, where
// given, as it is being made), a warning of ours, and the image plugins loaded.
Child runInAChild(QtMessageHandler handler, const char* platforms, void (*duringStart)() = nullptr) {
    int channel[2];
    if (pipe(channel) != 0) return {"no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        dup2(channel[1], STDERR_FILENO);
        close(channel[1]);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        setenv("QT_QPA_PLATFORM", platforms, 1);
        unsetenv("XDG_RUNTIME_DIR");
        setenv("QT_LOGGING_RULES", "qt.core.library.debug=true", 1);
        if (handler) qInstallMessageHandler(handler);
        if (duringStart) qAddPreRoutine(duringStart);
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
    Child ran;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        ran.written.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    if (child < 0 || waitpid(child, &ran.status, 0) != child) return {"no child"};
    return ran;
}

std::vector<std::string> linesOf(const std::string& written) {
    std::vector<std::string> lines;
    std::istringstream stream(written);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The lines the child wrote to the error output, or one line "failed: ..." where it did not end
// well.
std::vector<std::string> startInAChild(QtMessageHandler handler, const char* platforms = "offscreen") {
    const Child ran = runInAChild(handler, platforms);
    if (!WIFEXITED(ran.status) || WEXITSTATUS(ran.status) != 0) {
        return {"failed: status " + std::to_string(ran.status) + ", after:\n" + ran.written};
    }
    return linesOf(ran.written);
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

// A fatal message of Qt's while the application is being made, other than that no platform
// could start, is reported as itself, after what was said before it, and the program aborts as
// Qt has it: it is no display that cannot be opened.
TEST(DisplayTest, AFatalMessageOtherThanTheDisplaysIsReportedAsItself) {
    const Child ran = runInAChild(nullptr, "offscreen", [] {
        qWarning("said as the application is made");
        qFatal("a fatal message of its own");
    });
    const std::vector<std::string> lines = linesOf(ran.written);
    EXPECT_TRUE(WIFSIGNALED(ran.status) && WTERMSIG(ran.status) == SIGABRT)
        << "status " << ran.status << ", after:\n" << ran.written;
    const std::size_t said = firstLine(lines, "", "said as the application is made");
    const std::size_t fatal = firstLine(lines, "", "a fatal message of its own");
    EXPECT_LT(said, fatal) << ran.written;
    EXPECT_LT(fatal, lines.size()) << ran.written;
    EXPECT_EQ(ran.written.find("cannot"), std::string::npos) << ran.written;
}

// Messages held are handed on in the order said; one said while they are handed on, on the
// thread that hands them on or on another, comes after them and is not lost; once all are
// handed on, each goes straight on.
TEST(MessageHoldTest, AMessageSaidWhileTheHeldOnesAreHandedOnComesAfterThem) {
    std::vector<std::string> handedOn;
    tarnivel::platform::MessageHold<std::string>* hold = nullptr;
    tarnivel::platform::MessageHold<std::string> messages([&](const std::string& message) {
        handedOn.push_back(message);
        if (message != "first") return;
        hold->say("said on this thread while handing on");
        std::thread([&] { hold->say("said on another thread while handing on"); }).join();
    });
    hold = &messages;
    for (const char* message : {"first", "second", "third"}) messages.say(message);
    EXPECT_TRUE(handedOn.empty());
    messages.handOn();
    messages.say("after");
    EXPECT_EQ(handedOn, (std::vector<std::string>{"first", "second", "third", "said on this thread while handing on",
                                                  "said on another thread while handing on", "after"}));
}

}  // namespace
