#pragma once
// Numbers on the table are plain decimal. Appending in place lets a caption
// keep its buffer from move to move.
#include <charconv>
#include <cstdint>
#include <string>

inline void appendDecimal(std::string& out, std::int64_t n) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

inline void assignDecimal(std::string& out, std::int64_t n) {
    out.clear();
    appendDecimal(out, n);
}
