// The application's title, style, palette and default font.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Application.h"

#include "platform/Face.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tarnivel::toolkit {

namespace {
QString boxCaption;
}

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
        QApplication::setStyle(classic);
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
