// Reading the build's PNG bitmaps without asking Qt's image plugins: one body per system
// (PngLinux.cpp; PngQt.cpp for the static Qt of Windows and the browser).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tarnivel::platform {

// Qt's image reader, even told the format, first lists every image plugin it can find on disk
// and, unless it is told not to guess, loads each one to ask whether it reads that format: on
// a system where Qt's plugins are files of their own, the SVG and JPEG plugins and their
// libraries, at the first picture drawn. These two read a PNG file (a resource too) without
// that.

// The size of the PNG file's pixels, from its header alone; an empty size where there is no
// such file or it is not a PNG.
QSize pngSize(const QString& file);

// The PNG file's pixels, with an alpha channel where the file has one; a null image where there
// is no such file, and after a warning where it cannot be read.
QImage readPng(const QString& file);

}  // namespace tarnivel::platform
