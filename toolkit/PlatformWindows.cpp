// The Windows desktop: pictures from bitmaps rendered at build time, the layout's face compiled
// in, and the main thread's stack reserved at link time.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Platform.h"
#include "toolkit/Stack.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QPaintDevice>
#include <QPixmap>
#include <QRegularExpression>
#include <QResource>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

// Q_INIT_RESOURCE names a function of the global namespace, so it is called from there.
static void initialiseLayoutFace() { Q_INIT_RESOURCE(layout_face); }

namespace tarnivel::toolkit {
namespace {

// Where the build puts each picture's bitmaps: ":/png/title-125.png" is ":/title.svg" at 125 %,
// ":/png/icon-48px.png" the icon at 48 pixels square.
QString bitmapBase(const QString& resource) {
    const QString name = resource.section(u'/', -1);
    return QStringLiteral(":/png/") + name.left(name.lastIndexOf(u'.'));
}

constexpr int scalesInPercent[] = {100, 125, 150, 200};

}  // namespace

// The text is drawn by Qt's own FreeType engine, as on Linux: with the same face and the same
// hinting it gives the same pixels. Windows' GDI would space the face its own way and draw some
// of its bold sizes regular.
void prepareApplication() {
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (asked.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    } else if ((asked == "windows" || asked.startsWith("windows:")) && !asked.contains("fontengine=")) {
        qputenv("QT_QPA_PLATFORM", asked + ":fontengine=freetype");
    }
}

// Liberation Sans, compiled in (cmake/Windows.cmake): the face the Linux build takes from the
// system, so the windows a Windows player sees are set as the ones the tests see.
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

// The main thread's stack is reserved in the executable's header (the linker's --stack, given
// the same size by the build), so there is nothing to do at start-up.
void reserveMainThreadStack(std::size_t, char**) {}

struct Picture::Source {
    std::vector<QPixmap> scales;   // smallest first; the first is the picture at 100 %
};

Picture::Picture(const QString& resource) : source_(new Source) {
    const QString base = bitmapBase(resource);
    for (const int percent : scalesInPercent) {
        QPixmap bitmap(base + u'-' + QString::number(percent) + QStringLiteral(".png"));
        if (!bitmap.isNull()) source_->scales.push_back(bitmap);
    }
}

Picture::~Picture() = default;

QSizeF Picture::defaultSize() const {
    return source_->scales.empty() ? QSizeF() : QSizeF(source_->scales.front().size());
}

bool Picture::isBitmapAt(QSizeF size, qreal density) const {
    const QSizeF wanted = size * density;
    return std::any_of(source_->scales.begin(), source_->scales.end(), [&](const QPixmap& bitmap) {
        return std::abs(bitmap.width() - wanted.width()) < 0.01 &&
               std::abs(bitmap.height() - wanted.height()) < 0.01;
    });
}

void Picture::render(QPainter& painter, const QRectF& target) const {
    if (source_->scales.empty() || target.isEmpty()) return;
    // The device pixels the target covers: the smallest bitmap at least that wide is scaled
    // down (or drawn as it is), never a smaller one up, unless none is large enough.
    const qreal density = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal wanted = target.width() * density * painter.worldTransform().m11();
    const QPixmap* chosen = &source_->scales.back();
    for (const QPixmap& bitmap : source_->scales) {
        if (bitmap.width() + 0.5 >= wanted) {
            chosen = &bitmap;
            break;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, *chosen, QRectF(chosen->rect()));
    painter.restore();
}

QIcon pictureIcon(const QString& resource) {
    QIcon icon;
    const QString base = bitmapBase(resource);
    const QDir folder(base.section(u'/', 0, -2));
    const QString prefix = base.section(u'/', -1) + u'-';
    const QRegularExpression square(QStringLiteral("^%1\\d+px\\.png$")
                                        .arg(QRegularExpression::escape(prefix)));
    for (const QString& file : folder.entryList(QDir::Files)) {
        if (square.match(file).hasMatch()) icon.addFile(folder.filePath(file));
    }
    return icon;
}

// Windows has no Wayland.
void catchWaylandLog(LibraryLog) {}

}  // namespace tarnivel::toolkit
