// The application's title, style, palette and default font.
#include "toolkit/Application.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tarnivel::toolkit {

QString applicationTitle() { return QStringLiteral("Tarnivel"); }

QFont fontOfPixels(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("tarnivel"));
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(classic);
    }
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, buttonFace);
    palette.setColor(QPalette::Button, buttonFace);
    palette.setColor(QPalette::WindowText, windowText);
    palette.setColor(QPalette::ButtonText, windowText);
    palette.setColor(QPalette::ToolTipBase, tooltipBackground);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    QApplication::setFont(fontOfPixels(11));
}

}  // namespace tarnivel::toolkit
