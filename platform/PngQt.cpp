// Windows and the browser: the static Qt the program is built with has its PNG reader compiled in
// and no image plugins to look for, so its own reader serves.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Png.h"

#include <QFile>
#include <QImageReader>

namespace tarnivel::platform {

QSize pngSize(const QString& file) { return QImageReader(file, "png").size(); }

QImage readPng(const QString& file) {
    // Only a missing file is quiet: the reader says it cannot read one it finds no PNG in too.
    if (!QFile::exists(file)) return {};
    QImageReader reader(file, "png");
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("cannot read the picture %s: %s", qUtf8Printable(file), qUtf8Printable(reader.errorString()));
    }
    return image;
}

}  // namespace tarnivel::platform
