// Opening the display: Qt's own report of a platform plugin that failed to start ends in an
// abort; here it becomes one line and status 1.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"

#include "platform/Face.h"
#include "platform/KeyRepeat.h"
#include "platform/MessageHold.h"
#include "platform/PageExit.h"
#include "platform/WaylandLog.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivel::platform {
namespace {

// What Qt and the display's client library said while the application was being made, kept
// back until it is known whether the platform started: on success it is passed on as it was, in
// order; where no platform could start, one line replaces it.
struct HeldMessage {
    QtMsgType type;
    const char* file;   // context strings are Qt's static literals
    int line;
    const char* function;
    const char* category;
    QString text;
    std::string libraryText;   // what the library wrote, where it was the library
    bool fromLibrary = false;
};

QtMessageHandler passedOn = nullptr;
std::string programName = "tarnivel";

void passOn(const HeldMessage& message) {
    if (message.fromLibrary) {
        std::fputs(message.libraryText.c_str(), stderr);
        return;
    }
    const QMessageLogContext context(message.file, message.line, message.function, message.category);
    passedOn(message.type, context, message.text);
}

// Qt's Wayland plugin starts a thread of its own while the application is being made, and the
// library and Qt may log from there, even as the held messages are handed on.
MessageHold<HeldMessage> said(passOn);

QString environment(const char* name) { return qEnvironmentVariable(name); }

// The plugins Qt tried, in the order it named them.
QStringList pluginsTried(const std::vector<HeldMessage>& held) {
    QStringList plugins;
    static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]+)\""));
    for (const HeldMessage& message : held) {
        const auto match = named.match(message.text);
        if (match.hasMatch() && !plugins.contains(match.captured(1))) plugins << match.captured(1);
    }
    return plugins;
}

QString problemOf(const QString& fatalText) {
    const QStringList plugins = pluginsTried(said.held());
    const bool x11 = plugins.contains(QStringLiteral("xcb"));
    const bool wayland = plugins.contains(QStringLiteral("wayland")) ||
                         plugins.contains(QStringLiteral("wayland-egl"));
    const QString advice = QStringLiteral("is an X server or a Wayland compositor running?");
    if (x11 && !environment("DISPLAY").isEmpty()) {
        return QStringLiteral("cannot open the display \"%1\" (%2)").arg(environment("DISPLAY"), advice);
    }
    if (wayland && !(x11 && environment("WAYLAND_DISPLAY").isEmpty())) {
        QString display = environment("WAYLAND_DISPLAY");
        if (display.isEmpty()) display = QStringLiteral("wayland-0");
        // libwayland looks for a display of a relative name in XDG_RUNTIME_DIR, and for none
        // without that folder.
        if (!display.startsWith(u'/') && !environment("XDG_RUNTIME_DIR").startsWith(u'/')) {
            return QStringLiteral("cannot open the Wayland display \"%1\" (is XDG_RUNTIME_DIR set to "
                                  "the folder of its socket?)").arg(display);
        }
        return QStringLiteral("cannot open the Wayland display \"%1\" (is a Wayland compositor running?)")
            .arg(display);
    }
    if (x11) return QStringLiteral("no display to open: DISPLAY is not set (%1)").arg(advice);
    static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"));
    const auto list = available.match(fatalText);
    return QStringLiteral("the platform plugin \"%1\" cannot start (available: %2)")
        .arg(plugins.value(0, environment("QT_QPA_PLATFORM")),
             list.hasMatch() ? list.captured(1) : QStringLiteral("none"));
}

// Qt's report that no platform plugin could start, the one fatal message a missing display
// gives while the application is made.
bool isDisplayFailure(const QString& fatalText) {
    return fatalText.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

void holdingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && isDisplayFailure(text)) {
        // Qt aborts once this returns; nothing has been shown yet, so nothing is lost.
        std::fprintf(stderr, "%s: %s\n", programName.c_str(), qPrintable(problemOf(text)));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        // Any other is reported as itself, after what was said before it; then Qt aborts.
        said.handOn();
        passedOn(type, context, text);
        return;
    }
    said.say({type, context.file, context.line, context.function, context.category, text, {}});
}

// The library's own complaints go to the error output as it would write them, once it is known
// they are not about a display that cannot be opened.
void libraryLog(const char* text) { said.say({QtWarningMsg, nullptr, 0, nullptr, nullptr, {}, text, true}); }

// Whether Qt may try its Wayland plugin, asked by the environment or the command line: only then
// is libwayland loaded ahead of it, so an X11 start loads nothing more.
bool mayTryWayland(int argc, char** argv) {
    const auto wayland = QLatin1String("wayland");
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if ((option == "-platform" || option == "--platform") && QLatin1String(argv[i + 1]).contains(wayland)) {
            return true;
        }
    }
    return environment("QT_QPA_PLATFORM").contains(wayland) || environment("XDG_SESSION_TYPE") == wayland ||
           !environment("WAYLAND_DISPLAY").isEmpty();
}

}  // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
    if (argc > 0 && argv[0]) {
        const std::string path = argv[0];
        programName = path.substr(path.find_last_of('/') + 1);
    }
    chooseFontEngine();
    passedOn = qInstallMessageHandler(holdingHandler);
    if (mayTryWayland(argc, argv)) catchWaylandLog(libraryLog);
    auto application = std::make_unique<QApplication>(argc, argv);
    // Handed on before the handler goes back: what is said meanwhile comes after, on any thread.
    said.handOn();
    qInstallMessageHandler(passedOn);
    markKeyRepeats(*application);
    return application;
}

bool isWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

int leaveApplication(int status) {
    if (isWayland()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    endInPage(status);
    return status;
}

}  // namespace tarnivel::platform
