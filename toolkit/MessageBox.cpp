// Message boxes: plain text, one OK button, centred on the screen.
#include "toolkit/MessageBox.h"

#include "toolkit/Application.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace tarnivel::toolkit {
namespace {

MessageBox::Answerer answerer;
int openBoxes = 0;

void centreOnScreen(QMessageBox& box) {
    box.adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
}

}  // namespace

void MessageBox::show(const QString& text) { open(text, Kind::Message); }

void MessageBox::showError(const QString& text) { open(text, Kind::Error); }

void MessageBox::setAnswerer(Answerer newAnswerer) { answerer = std::move(newAnswerer); }

int MessageBox::openCount() { return openBoxes; }

void MessageBox::open(const QString& text, Kind kind) {
    QMessageBox box;
    box.setWindowTitle(applicationTitle());
    box.setTextFormat(Qt::PlainText);   // typed text may reach a box: never markup
    box.setText(text);
    box.setIcon(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    centreOnScreen(box);

    if (answerer) {
        // Copied, so an answerer that replaces itself does not pull the rug from under it.
        QTimer::singleShot(0, &box, [&box, text, kind, answer = answerer] {
            answer(text, kind);
            box.accept();
        });
    }
    ++openBoxes;
    box.exec();
    --openBoxes;
}

}  // namespace tarnivel::toolkit
