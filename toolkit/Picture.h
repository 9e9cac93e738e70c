// One of our pictures, drawn from the bitmaps the build rendered of its SVG source.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <map>
#include <optional>

namespace tarnivel::toolkit {

// A picture named by its source in the resources (":/title.svg"). The build renders each source
// at the usual display scales (cmake/Pictures.cmake), so the program draws no SVG itself: where
// the device pixels asked for are those of one of the bitmaps, rounded to whole pixels, that
// bitmap is copied as it is; otherwise the smallest bitmap that covers them is scaled to fit.
class Picture {
public:
    explicit Picture(const QString& resource);

    // The picture's own size in pixels at 96 dpi: its bitmap at 100 %.
    QSizeF defaultSize() const;
    // Whether `size` at `density` is one of the bitmaps to the device pixel: render() then
    // copies those pixels as they are, which wants no cache.
    bool isBitmapAt(QSizeF size, qreal density) const;
    void render(QPainter& painter, const QRectF& target) const;

private:
    // The bitmap at a scale in percent, read the first time it is asked for; a null image where
    // the build made none.
    const QImage& bitmapAt(int percent) const;
    // The scale whose bitmap is `devicePixels`, rounded to whole pixels; 0 where there is none.
    int exactScaleFor(QSizeF devicePixels, qreal density) const;

    QString base_;   // ":/pictures/title" for ":/title.svg"
    mutable std::map<int, QImage> bitmaps_;
    mutable std::optional<QSizeF> ownSize_;
};

// The application's icon: the bitmaps the build rendered of the picture at the icon sizes.
QIcon pictureIcon(const QString& resource);

}  // namespace tarnivel::toolkit
