// Message boxes: plain text, one OK button, centred on the screen and wide enough for the caption.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MessageBox.h"

#include "platform/Window.h"
#include "toolkit/Application.h"
#include "toolkit/Beneath.h"
#include "toolkit/Placement.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QShowEvent>
#include <QTimer>

namespace tarnivel::toolkit {
namespace {

MessageBox::Answerer answerer;
int openBoxes = 0;

// A box takes its size only as it is shown; it is widened and centred then, before it is mapped.
class CentredBox : public QMessageBox {
public:
    CentredBox() : placement_(new Placement(this, Placement::Where::Centred)) {}

    // Qt hides a box as it closes and destroys its platform window right after; the hiding is
    // the platform's, which may wait for the display. A second hiding asked for meanwhile is
    // the same one.
    void setVisible(bool visible) override {
        if (visible) return QMessageBox::setVisible(true);
        if (hiding_) return;
        hiding_ = true;
        platform::hideWindow(this, [this] { QMessageBox::setVisible(false); });
        hiding_ = false;
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (!event->spontaneous()) {
            if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                if (icon() == QMessageBox::NoIcon) label->setAlignment(Qt::AlignCenter);
                // A caption bar holds the window menu, three boxes and the caption; a box as
                // narrow as a short message leaves the caption no room, and the window manager
                // cuts it down. The box sizes itself round its text as it is shown.
                QFont captionFont = font();
                captionFont.setBold(true);
                captionFont.setPixelSize(captionPixels);
                const QMargins margins = layout()->contentsMargins();
                label->setMinimumWidth(QFontMetrics(captionFont).horizontalAdvance(windowTitle()) +
                                       captionBoxes * captionBoxWidth - margins.left() - margins.right());
            }
        }
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) {
            placement_->shown();
            for (QAbstractButton* button : buttons()) button->installEventFilter(this);
        }
    }

    // Qt's box takes every Escape, and its button every Enter, as a press of OK, repeats too: a
    // held key would close this box and then, its repeats going on to the box beneath, that one.
    // A key's repeats reach the focused button first, and go no further.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            event->accept();
            return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    // Generous for the desktops players have: the boxes and the caption's face of the widest.
    static constexpr int captionPixels = 16;
    static constexpr int captionBoxes = 6;
    static constexpr int captionBoxWidth = 28;

    Placement* placement_;
    bool hiding_ = false;
};

}  // namespace

void MessageBox::show(const QString& text) { open(text, Kind::Message); }

void MessageBox::showError(const QString& text) { open(text, Kind::Error); }

void MessageBox::setAnswerer(Answerer newAnswerer) { answerer = std::move(newAnswerer); }

int MessageBox::openCount() { return openBoxes; }

void MessageBox::open(const QString& text, Kind kind) {
    CentredBox box;
    box.setWindowTitle(applicationTitle());
    box.setTextFormat(Qt::PlainText);   // typed text may reach a box: never markup
    box.setText(text);
    box.setIcon(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    keepWith(&box, windowBeneath());

    if (answerer) {
        // Copied, so an answerer that replaces itself does not pull the rug from under it.
        QTimer::singleShot(0, &box, [&box, text, kind, answer = answerer] {
            answer(text, kind);
            box.accept();
        });
    }
    ++openBoxes;
    // Shown and given the keyboard before its loop, as a form is: a platform that activates a
    // window only as its platform window is made (Qt's WebAssembly platform, where keepWith
    // made it while hidden) would leave the box beneath the window it opened over.
    box.show();
    box.activateWindow();
    box.exec();
    --openBoxes;
}

}  // namespace tarnivel::toolkit
