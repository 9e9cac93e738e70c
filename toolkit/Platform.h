// What differs between the desktops the game runs on. Each platform has one source file,
// toolkit/Platform<Name>.cpp, and the build picks the one for its target.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace tarnivel::toolkit {

// What Qt reads as the application is made (on Windows, which engine draws the text); call
// before QApplication is made. What the environment already asks for is kept.
void prepareApplication();

// The face the windows' text is set in, the nearest sans-serif face to "MS Sans Serif" at the
// same pixel sizes: Liberation Sans on every platform.
QString layoutFontFamily();
// Makes that face available to the application; call once QApplication is made. Windows adds
// the face compiled into the program; Linux has it from the system.
void addLayoutFace();
// How the platform is to draw a font of the layout: on Windows as fontconfig draws it on Linux,
// lightly hinted and in shades of grey, whatever the display's ClearType settings; on Linux as
// the desktop's fontconfig says.
void setLayoutRendering(QFont& font);

// One of our pictures, named by its source in the resources (":/title.svg"). Where Qt draws
// SVG it is drawn from the vector source, unless the build rendered it ahead as a bitmap at
// the size asked; elsewhere from bitmaps rendered from it at build time at the usual
// display scales, the nearest of them scaled to what is asked.
//
// A bitmap rendered ahead (".argb") is "ARGB", then its width, its height and a flag (1 when
// every pixel is opaque) as 32-bit numbers, then its rows of premultiplied 0xAARRGGBB pixels,
// all in the byte order of the machine that built it, which is the one that runs it.
class Picture {
public:
    explicit Picture(const QString& resource);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The picture's own size in pixels at 96 dpi.
    QSizeF defaultSize() const;
    // Whether the build rendered the picture at exactly `size` times `density` device pixels:
    // render() then copies those pixels as they are, which wants no cache.
    bool isBitmapAt(QSizeF size, qreal density) const;
    void render(QPainter& painter, const QRectF& target) const;

private:
    struct Source;
    std::unique_ptr<Source> source_;
};

// The application's icon, from the same source as a picture.
QIcon pictureIcon(const QString& resource);

// libwayland, the Wayland client library, writes complaints of its own straight to the error
// output (that XDG_RUNTIME_DIR is not set, say). Called before the application is made, this
// hands each of them, as the library wrote it, to `log` instead, for the rest of the run. Where
// there is no such library, it does nothing.
using LibraryLog = void (*)(const char* text);
void catchWaylandLog(LibraryLog log);

}  // namespace tarnivel::toolkit
