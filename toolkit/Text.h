// Texts as the windows show them: UTF-8 from the code without Qt as QString, numbers in decimal,
// a typed text on one line.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringDecoder>

#include <algorithm>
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

// A text as shown on one line: each line break (CR LF counts as one) and every other control
// character becomes a blank, so a label never breaks it into lines.
inline QString oneLine(const QString& text) {
    auto breaks = [](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line ||
               category == QChar::Separator_Paragraph;
    };
    if (std::none_of(text.begin(), text.end(), breaks)) return text;
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        line += breaks(text[i]) ? QChar(u' ') : text[i];
    }
    return line;
}

}  // namespace tarnivel::toolkit
