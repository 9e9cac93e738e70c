// Messages held back while the display is opened, said on any thread, then handed on in order.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace tarnivel::platform {

// Holds every message said, from any thread, until handOn(); then hands them on in the order
// they were said, and each one said from then on goes straight on. None is lost and none
// overtakes one held: a message said while the held ones are handed on, on that thread or on
// another, is held too and handed on after them. Nothing is locked while a message is handed
// on, so handing one on may say another.
template <class Message>
class MessageHold {
public:
    explicit MessageHold(std::function<void(const Message&)> passOn) : passOn_(std::move(passOn)) {}

    void say(Message message) {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            if (holding_) {
                held_.push_back(std::move(message));
                return;
            }
        }
        passOn_(message);
    }

    // What is held right now, in order.
    std::vector<Message> held() const {
        const std::lock_guard<std::mutex> guard(lock_);
        return held_;
    }

    void handOn() {
        for (;;) {
            std::optional<Message> next;
            {
                const std::lock_guard<std::mutex> guard(lock_);
                if (!holding_) return;
                if (handedOn_ == held_.size()) {
                    holding_ = false;
                    held_.clear();
                    return;
                }
                next = held_[handedOn_++];
            }
            passOn_(*next);
        }
    }

private:
    mutable std::mutex lock_;
    std::vector<Message> held_;
    std::size_t handedOn_ = 0;   // of held_, the ones handed on already
    bool holding_ = true;
    std::function<void(const Message&)> passOn_;
};

}  // namespace tarnivel::platform
