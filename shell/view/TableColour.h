#pragma once
// The settings file keeps the table's colour as 0x00BBGGRR.
#include <QColor>
#include <cstdint>

inline QColor tableColor(std::int32_t value) {
    const auto v = std::uint32_t(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

inline std::int32_t storedColor(const QColor& color) {
    return std::int32_t(std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
                        std::uint32_t(color.blue()) << 16);
}
