// Texts kept in UTF-8 by code without Qt, shown as QString.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <string_view>

namespace tarnivel::toolkit {

// QString::fromUtf8 drops a leading byte-order mark; a text typed with one keeps it.
inline QString qt(std::string_view utf8) {
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString decimal(std::int32_t value) { return QString::number(value); }

}  // namespace tarnivel::toolkit
