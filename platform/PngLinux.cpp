// Linux: a PNG read by libpng, the library Qt's own PNG reader is built on, so that no image
// plugin is listed or loaded.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Png.h"

#include <QFile>
#include <QSysInfo>

#include <png.h>

namespace tarnivel::platform {
namespace {

// QImage's 32-bit formats hold a pixel as one number, 0xAARRGGBB, whatever the byte order.
constexpr auto argb32InMemory =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// libpng's simplified reader over a file's bytes, which it frees once done with them.
class PngFile {
public:
    explicit PngFile(const QString& file) {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly)) return;
        exists_ = true;
        bytes_ = source.readAll();
        header_.version = PNG_IMAGE_VERSION;
        read_ = png_image_begin_read_from_memory(&header_, bytes_.constData(),
                                                 static_cast<std::size_t>(bytes_.size())) != 0;
    }
    ~PngFile() { png_image_free(&header_); }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool exists() const { return exists_; }
    bool headerRead() const { return read_; }
    QSize size() const { return read_ ? QSize(int(header_.width), int(header_.height)) : QSize(); }
    const char* problem() const { return header_.message; }

    // The pixels, once; the build writes no gamma and no colour profile, so libpng hands them
    // on as they are in the file, as Qt's reader does.
    QImage pixels() {
        const bool alpha = (header_.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        QImage image(size(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image.isNull()) return image;
        // An opaque file comes with every alpha at 255, as Format_RGB32 wants it.
        header_.format = argb32InMemory;
        if (!png_image_finish_read(&header_, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr)) {
            return {};
        }
        return image;
    }

private:
    bool exists_ = false;
    QByteArray bytes_;
    png_image header_{};
    bool read_ = false;
};

}  // namespace

QSize pngSize(const QString& file) { return PngFile(file).size(); }

QImage readPng(const QString& file) {
    PngFile png(file);
    if (!png.exists()) return {};
    QImage image = png.headerRead() ? png.pixels() : QImage();
    if (image.isNull()) qWarning("cannot read the picture %s: %s", qUtf8Printable(file), png.problem());
    return image;
}

}  // namespace tarnivel::platform
