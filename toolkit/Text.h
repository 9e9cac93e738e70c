// The rules keep their texts in UTF-8; the windows show them as QString.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace tarnivel::toolkit {

inline QString qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString decimal(std::int32_t value) { return QString::number(value); }

}  // namespace tarnivel::toolkit
