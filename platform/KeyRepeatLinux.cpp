// Linux: on an X server, a held key repeats as presses alone, each after the first marked as a
// repeat.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyRepeat.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWindow>

#include <xcb/xcb.h>
// The XKB header names a field `explicit`, a word C++ keeps for itself.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tarnivel::platform {
namespace {

template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

// Asks the server to repeat a held key for this program with presses and no releases between
// them; false where it will not.
bool askForPressesAlone(xcb_connection_t* connection) {
    // A request of an extension the server lacks would close the connection.
    const xcb_query_extension_reply_t* const xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xkb || !xkb->present) return false;
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto asked = xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    const ReplyOf<xcb_xkb_per_client_flags_reply_t> reply(
        xcb_xkb_per_client_flags_reply(connection, asked, nullptr), &std::free);
    return reply && (reply->value & flag) != 0;
}

// With presses alone, Qt marks none of a held key's presses as a repeat: this marks each press of
// a key that is down. Every key event reaches a window of the application before its widgets,
// and is looked at there, once. The server's events carry the key's code, 8 to 255; those the
// program makes itself (a test's) carry none and are left as they are.
//
// Qt offers each press to the shortcuts before it becomes a key event, as a ShortcutOverride
// event to the window and then, should a shortcut match, as a Shortcut event to its owner; a
// press a shortcut takes never comes as a key event. So a press is judged as its override event
// comes, or as its key event comes where it had none; a shortcut that does not repeat is kept
// from a press judged a repeat, as Qt keeps it from the repeats it marks itself.
class RepeatMarker final : public QObject {
public:
    RepeatMarker(QApplication& application, xcb_connection_t* connection)
        : QObject(&application), connection_(connection) {
        application.installEventFilter(this);
        connect(&application, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (window) forgetKeysLetGo();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Shortcut:
            return pressed_ && pressed_->repeat && !repeats(watched) && swallow(event);
        case QEvent::ShortcutOverride:
            if (watched->isWindowType()) pressed_ = judged(*static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::KeyPress:
            return watched->isWindowType() && pressedAsJudged(watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            if (watched->isWindowType()) released(*static_cast<QKeyEvent*>(event));
            return false;
        default:
            return false;
        }
    }

private:
    // A press of a key, judged once: whether it is one of the key's repeats.
    struct Press {
        quint32 code;
        bool repeat;
    };

    // Judges a press of a key the server reported, and takes that key as down; none for the
    // program's own events and for those Qt marked itself.
    std::optional<Press> judged(const QKeyEvent& key) {
        const quint32 code = key.nativeScanCode();
        if (code == 0 || code >= down_.size() || key.isAutoRepeat()) {
            if (code != 0 && code < down_.size()) down_.set(code);
            return std::nullopt;
        }
        const bool repeat = down_.test(code);
        down_.set(code);
        return Press{code, repeat};
    }

    // A press reaching a window: a repeat goes on as a marked copy, since an event's repeat mark
    // is fixed when it is made.
    bool pressedAsJudged(QObject* watched, QKeyEvent* key) {
        std::optional<Press> press = pressed_ && pressed_->code == key->nativeScanCode() ? pressed_ : judged(*key);
        pressed_.reset();
        if (!press || !press->repeat) return false;
        QKeyEvent repeat(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                         key->nativeModifiers(), key->text(), true, key->count(), key->device());
        repeat.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(watched, &repeat);
        key->setAccepted(repeat.isAccepted());
        return true;
    }

    void released(const QKeyEvent& key) {
        pressed_.reset();
        const quint32 code = key.nativeScanCode();
        if (code != 0 && code < down_.size() && !key.isAutoRepeat()) down_.reset(code);
    }

    // Whether a shortcut's owner takes repeats: a QShortcut or a QAction says; any other
    // owner (a widget's own shortcut, a button's mnemonic) takes them, as Qt's default is.
    static bool repeats(const QObject* owner) {
        if (const auto* shortcut = qobject_cast<const QShortcut*>(owner)) return shortcut->autoRepeat();
        if (const auto* action = qobject_cast<const QAction*>(owner)) return action->autoRepeat();
        return true;
    }

    // The shortcut is taken, and does nothing: the press goes nowhere else, as with Qt's repeats.
    static bool swallow(QEvent* event) {
        event->accept();
        return true;
    }

private:
    // A key let go where no window of ours saw it (another program's, one a modal window blocks,
    // none while the keyboard moved between windows) leaves no release here. As the keyboard
    // comes to one of our windows, the keys the server has up are taken as up.
    void forgetKeysLetGo() {
        if (down_.none()) return;
        const ReplyOf<xcb_query_keymap_reply_t> keymap(
            xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr), &std::free);
        if (!keymap) return;
        for (std::size_t code = 0; code < down_.size(); ++code) {
            if ((keymap->keys[code / 8] & (1u << (code % 8))) == 0) down_.reset(code);
        }
    }

    xcb_connection_t* const connection_;
    std::bitset<256> down_;            // by key code
    std::optional<Press> pressed_;     // the press now offered to the shortcuts
};

}  // namespace

void markKeyRepeats(QApplication& application) {
    const auto* const x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    if (askForPressesAlone(x11->connection())) new RepeatMarker(application, x11->connection());
}

}  // namespace tarnivel::platform
