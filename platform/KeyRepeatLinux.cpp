// Linux: on an X server, a held key repeats as presses alone, each after the first marked as a
// repeat.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyRepeat.h"

#include <QApplication>
#include <QKeyEvent>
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
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType()) {
            return false;
        }
        auto* const key = static_cast<QKeyEvent*>(event);
        const quint32 code = key->nativeScanCode();
        if (code == 0 || code >= down_.size()) return false;
        if (type == QEvent::KeyRelease) {
            if (!key->isAutoRepeat()) down_.reset(code);
            return false;
        }
        if (key->isAutoRepeat() || !down_.test(code)) {
            down_.set(code);
            return false;
        }
        // An event's repeat mark is fixed when it is made: the press goes on as a marked copy.
        QKeyEvent repeat(type, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                         key->nativeModifiers(), key->text(), true, key->count(), key->device());
        repeat.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(watched, &repeat);
        event->setAccepted(repeat.isAccepted());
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
    std::bitset<256> down_;   // by key code
};

}  // namespace

void markKeyRepeats(QApplication& application) {
    const auto* const x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    if (askForPressesAlone(x11->connection())) new RepeatMarker(application, x11->connection());
}

}  // namespace tarnivel::platform
