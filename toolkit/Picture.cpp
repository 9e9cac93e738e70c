// Picture: the build's bitmaps of a picture, read as they are first needed, copied or scaled.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Picture.h"

#include "platform/Png.h"

#include <QDir>
#include <QPaintDevice>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace tarnivel::toolkit {
namespace {

// The scales the build renders every picture at; cmake/Pictures.cmake names the same.
constexpr int scalesInPercent[] = {100, 125, 150, 200};

// Where the build puts a picture's bitmaps: ":/pictures/title-125.png" is ":/title.svg" at
// 125 %, ":/pictures/icon-48px.png" the icon at 48 pixels square.
QString bitmapBase(const QString& resource) {
    const QString name = resource.section(u'/', -1);
    return QStringLiteral(":/pictures/") + name.left(name.lastIndexOf(u'.'));
}

// A bitmap, ready to draw: premultiplied, as the screen's pixels are blended, or opaque.
QImage readBitmap(const QString& file) {
    const QImage image = platform::readPng(file);
    if (image.isNull()) return image;
    const auto format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.convertToFormat(format);
}

}  // namespace

Picture::Picture(const QString& resource) : base_(bitmapBase(resource)) {}

const QImage& Picture::bitmapAt(int percent) const {
    auto [entry, added] = bitmaps_.try_emplace(percent);
    if (added) entry->second = readBitmap(base_ + u'-' + QString::number(percent) + QStringLiteral(".png"));
    return entry->second;
}

QSizeF Picture::defaultSize() const {
    // The file's header alone gives it: nothing is decoded until the picture is drawn.
    if (!ownSize_) ownSize_ = QSizeF(platform::pngSize(base_ + QStringLiteral("-100.png")));
    return *ownSize_;
}

int Picture::exactScaleFor(QSizeF devicePixels, qreal density) const {
    const int percent = qRound(density * 100);
    const bool rendered = std::ranges::find(scalesInPercent, percent) != std::end(scalesInPercent);
    return rendered && bitmapAt(percent).size() == devicePixels.toSize() ? percent : 0;
}

bool Picture::isBitmapAt(QSizeF size, qreal density) const {
    return exactScaleFor(size * density, density) != 0;
}

void Picture::render(QPainter& painter, const QRectF& target) const {
    if (target.isEmpty()) return;
    const qreal density = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal scale = density * painter.worldTransform().m11();
    const QSizeF devicePixels = target.size() * scale;
    if (const int exact = exactScaleFor(devicePixels, density)) {
        // Copied pixel for pixel from the target's corner: the build drew it at these very
        // device pixels.
        const QImage& bitmap = bitmapAt(exact);
        painter.drawImage(QRectF(target.topLeft(), QSizeF(bitmap.size()) / scale), bitmap);
        return;
    }
    // The smallest bitmap at least as wide as the device pixels is scaled down (or drawn as it
    // is), never a smaller one up, unless none is large enough.
    const QImage* chosen = nullptr;
    for (const int percent : scalesInPercent) {
        const QImage& bitmap = bitmapAt(percent);
        if (bitmap.isNull()) continue;
        chosen = &bitmap;
        if (bitmap.width() + 0.5 >= devicePixels.width()) break;
    }
    if (!chosen) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, *chosen);
    painter.restore();
}

QIcon pictureIcon(const QString& resource) {
    const QString base = bitmapBase(resource);
    const QDir folder(base.section(u'/', 0, -2));
    const QRegularExpression square(
        QStringLiteral("^%1-(\\d+)px\\.png$").arg(QRegularExpression::escape(base.section(u'/', -1))));
    // Smallest first: the order the platform hands the sizes on in.
    std::map<int, QString> bySize;
    for (const QString& file : folder.entryList(QDir::Files)) {
        const auto match = square.match(file);
        if (match.hasMatch()) bySize.emplace(match.captured(1).toInt(), folder.filePath(file));
    }
    QIcon icon;
    for (const auto& [size, file] : bySize) {
        const QImage bitmap = readBitmap(file);
        if (!bitmap.isNull()) icon.addPixmap(QPixmap::fromImage(bitmap));
    }
    return icon;
}

}  // namespace tarnivel::toolkit
