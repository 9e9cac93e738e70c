// Windows and the browser: the layout's face compiled into the program, drawn by Qt's FreeType
// engine as on Linux.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Face.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QResource>
#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace, so it is called from there.
static void initialiseLayoutFace() { Q_INIT_RESOURCE(layout_face); }

namespace tarnivel::platform {

// The text is drawn by Qt's own FreeType engine, as on Linux: with the same face and the same
// hinting it gives the same pixels. Windows' GDI would space the face its own way and draw some
// of its bold sizes regular.
// The browser's platform has FreeType alone: nothing to choose there.
void chooseFontEngine() {
#if defined(Q_OS_WIN)
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (asked.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    } else if ((asked == "windows" || asked.startsWith("windows:")) && !asked.contains("fontengine=")) {
        qputenv("QT_QPA_PLATFORM", asked + ":fontengine=freetype");
    }
#endif
}

// Liberation Sans, compiled in (cmake/Face.cmake): the face the Linux build takes from the
// system, so the windows a Windows or browser player sees are set as the ones the tests see.
QString layoutFontFamily() { return QStringLiteral("Liberation Sans"); }

void addLayoutFace() {
    static const bool added = [] {
        initialiseLayoutFace();
        const QDir folder(QStringLiteral(":/face"));
        for (const QString& file : folder.entryList(QDir::Files)) {
            // Stored uncompressed: Qt reads the face where it lies in the program's image.
            const QByteArray face = QResource(folder.filePath(file)).uncompressedData();
            if (QFontDatabase::addApplicationFontFromData(face) < 0) {
                qWarning("The face %s compiled into the program could not be read", qPrintable(file));
            }
        }
        return true;
    }();
    (void)added;
}

// Light hinting, as fontconfig's default on Linux, keeps each glyph's own advance, so a text is as
// wide as there; Qt's default on Windows, full hinting, rounds every advance to a whole pixel.
// ClearType's coloured fringes are left out, which Qt would draw where the display's settings
// name the order of its subpixels.
void setLayoutRendering(QFont& font) {
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
}

}  // namespace tarnivel::platform
