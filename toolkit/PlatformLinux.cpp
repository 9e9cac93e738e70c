// The Linux desktop: pictures drawn from their SVG sources, or copied from the bitmaps the build
// rendered of some of them, the layout's font by its metric twin, and what libwayland writes.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// SVG is read through Qt's image plugin for it, loaded the first time a picture is drawn: the
// program does not link the SVG library itself, which would load it, and relocate it, before
// the start window could show (some 4 % of the time to its first frame).
#include "toolkit/Platform.h"

#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QtGlobal>

#include <dlfcn.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace tarnivel::toolkit {

// "MS Sans Serif" is not on Linux; Liberation Sans is its nearest metric-friendly face. Debian's
// fonts-liberation2 and the older fonts-liberation both name it so, with the same metrics;
// where both are installed, fontconfig prefers the newer.
QString layoutFontFamily() { return QStringLiteral("Liberation Sans"); }

// The desktop's own settings serve as they are.
void prepareApplication() {}

// fonts-liberation2, which the game depends on, installs the face where fontconfig finds it.
void addLayoutFace() {}

void setLayoutRendering(QFont&) {}

namespace {

// ":/title.svg" at 200 % is ":/bitmaps/title-200.argb".
QString bitmapName(const QString& resource, int percent) {
    const QString name = resource.section(u'/', -1);
    return QStringLiteral(":/bitmaps/") + name.left(name.lastIndexOf(u'.')) + u'-' +
           QString::number(percent) + QStringLiteral(".argb");
}

// The pixels of a bitmap file, read where they lie; a null image for a file of any other
// layout than the one Platform.h gives.
QImage imageOver(const QByteArray& bytes) {
    constexpr qsizetype headerBytes = 16;
    quint32 header[4] = {};
    if (bytes.size() < headerBytes || !bytes.startsWith("ARGB")) return {};
    std::memcpy(header, bytes.constData(), sizeof header);
    const quint32 width = header[1], height = header[2];
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        bytes.size() != headerBytes + qsizetype(width) * height * 4) {
        return {};
    }
    // Opaque pixels are copied to the screen as they are; others are blended.
    const auto format = header[3] & 1 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    return QImage(reinterpret_cast<const uchar*>(bytes.constData() + headerBytes), int(width),
                  int(height), int(width) * 4, format);
}

}  // namespace

struct Picture::Source {
    QString resource;
    struct Bitmap {
        QByteArray bytes;   // the resource's own memory, where it is stored uncompressed
        QImage image;       // over the bytes; null where there is no usable bitmap
    };
    std::map<int, Bitmap> bitmaps;   // by scale in percent, each read the first time it is asked for
    std::optional<QSizeF> ownSize;

    const QImage& bitmapAt(int percent) {
        auto [entry, added] = bitmaps.try_emplace(percent);
        if (added) {
            entry->second.bytes = QResource(bitmapName(resource, percent)).uncompressedData();
            entry->second.image = imageOver(entry->second.bytes);
        }
        return entry->second.image;
    }

    // The bitmap that covers exactly `devicePixels` at `density`, if the build made it; which
    // scales it renders, cmake/Pictures.cmake says.
    const QImage* bitmapFor(QSizeF devicePixels, qreal density) {
        const QImage& image = bitmapAt(qRound(density * 100));
        const bool exact = !image.isNull() &&
                           std::abs(devicePixels.width() - image.width()) < 0.01 &&
                           std::abs(devicePixels.height() - image.height()) < 0.01;
        return exact ? &image : nullptr;
    }

    // The picture drawn from its source at `pixels`; a null image, and a warning, where the
    // source cannot be read (the SVG plugin missing, say).
    QImage drawnAt(QSize pixels) const {
        QImageReader reader(resource, "svg");
        reader.setScaledSize(pixels);
        QImage drawn = reader.read();
        if (drawn.isNull()) {
            qWarning("cannot draw the picture %s: %s", qUtf8Printable(resource),
                     qUtf8Printable(reader.errorString()));
        }
        return drawn;
    }
};

Picture::Picture(const QString& resource) : source_(new Source) { source_->resource = resource; }

Picture::~Picture() = default;

QSizeF Picture::defaultSize() const {
    if (!source_->ownSize) {
        const QImage& own = source_->bitmapAt(100);
        source_->ownSize = own.isNull() ? QSizeF(QImageReader(source_->resource, "svg").size())
                                        : QSizeF(own.size());
    }
    return *source_->ownSize;
}

bool Picture::isBitmapAt(QSizeF size, qreal density) const {
    return source_->bitmapFor(size * density, density) != nullptr;
}

void Picture::render(QPainter& painter, const QRectF& target) const {
    const qreal density = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal scale = density * painter.worldTransform().m11();
    const QSizeF devicePixels = target.size() * scale;
    if (const QImage* bitmap = source_->bitmapFor(devicePixels, density)) {
        painter.drawImage(target, *bitmap);
        return;
    }
    // Drawn at whole device pixels, from the target's corner, and copied pixel for pixel.
    const QSize pixels = devicePixels.toSize();
    if (pixels.isEmpty()) return;
    painter.drawImage(QRectF(target.topLeft(), QSizeF(pixels) / scale), source_->drawnAt(pixels));
}

QIcon pictureIcon(const QString& resource) { return QIcon(resource); }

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

}  // namespace tarnivel::toolkit
