// The application's title, style, palette and default font.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Application.h"

#include "platform/Face.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace tarnivel::toolkit {

namespace {

QString boxCaption;

// The arrow on the button a menu bar shows for the menus it has no room for: two chevrons
// pointing the way the bar runs, drawn at whatever size is asked for.
class MoreMenusArrow : public QIconEngine {
public:
    MoreMenusArrow(Qt::Orientation along, bool rightToLeft) : along_(along), rightToLeft_(rightToLeft) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const auto group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        const QRectF box = QRectF(rect).adjusted(rect.width() / 4.0, rect.height() / 4.0,
                                                 -rect.width() / 4.0, -rect.height() / 4.0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QApplication::palette().color(group, QPalette::ButtonText),
                             std::max(1.0, rect.width() / 12.0)));
        painter->translate(box.center());
        if (along_ == Qt::Vertical) painter->rotate(90);
        if (rightToLeft_) painter->scale(-1, 1);
        const qreal half = box.width() / 2;
        for (const qreal tip : {0.0, half}) {
            painter->drawPolyline(QPolygonF({QPointF(tip - half / 2, -half), QPointF(tip, 0),
                                             QPointF(tip - half / 2, half)}));
        }
        painter->restore();
    }
    // Qt's default leaves the pixmap's pixels as they come; here what the arrow does not cover is
    // see-through.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new MoreMenusArrow(along_, rightToLeft_); }

private:
    Qt::Orientation along_;
    bool rightToLeft_;
};

// The classic style as it is, but for that arrow. Qt's own makes it from PNG files as each
// menu bar is made, which lists Qt's icon engines and, read through Qt's image reader, loads
// every image plugin (platform/Png.h); its pixmap of the arrow asks for the icon theme, which
// lists the icon engines all the same.
class ClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        return QIcon(new MoreMenusArrow(icon == SP_ToolBarHorizontalExtensionButton ? Qt::Horizontal : Qt::Vertical,
                                        rightToLeft));
    }
};

}  // namespace

QString applicationTitle() { return boxCaption; }

QFont fontOfPixels(int pixels, bool bold) {
    QFont font(platform::layoutFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    platform::setLayoutRendering(font);
    return font;
}

void setUpApplication(const QString& title) {
    boxCaption = title;
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(new ClassicStyle(classic));
    }
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, buttonFace);
    palette.setColor(QPalette::Button, buttonFace);
    palette.setColor(QPalette::ToolTipBase, tooltipBackground);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, windowText);
        palette.setColor(group, QPalette::ButtonText, windowText);
        palette.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // Disabled controls keep the classic grey, etched text, so they read as unavailable.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    QApplication::setPalette(palette);
    platform::addLayoutFace();
    QApplication::setFont(fontOfPixels(11));
}

}  // namespace tarnivel::toolkit
