/*
 * The two classes mirror each other: a record holds no tags or field names, so it must be read
 * with the same calls in the same order as it was written. Numbers are built by shifts, which
 * makes the format independent of the machine's byte order. Reads go through take(), so a caller
 * can read a whole record and check ok() once at the end, with atEnd() to detect leftover bytes.
 */
#pragma once
// Little-endian numbers and length-prefixed text in a byte buffer, for the
// kept game. The writer appends to a buffer the caller reuses, so a save
// allocates nothing once the buffer has grown; the reader never reads past
// its input and, once anything was missing, stays failed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RecordWriter {
public:
    // Appends without clearing; the buffer must outlive the writer.
    explicit RecordWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void u8(std::uint8_t value) { out_.push_back(value); }
    void flag(bool value) { u8(value ? 1 : 0); }
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(std::uint8_t(value >> shift));
    }
    void u64(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8)
            out_.push_back(std::uint8_t(value >> shift));
    }
    void i32(std::int32_t value) { u32(std::uint32_t(value)); }
    void i64(std::int64_t value) { u64(std::uint64_t(value)); }
    void text(std::string_view value) {
        // The prefix counts bytes, not characters, and must fit 32 bits: "η" is stored as 02 00 00
        // 00 CE B7.
        u32(std::uint32_t(value.size()));
        out_.insert(out_.end(), value.begin(), value.end());
    }
    void bytes(std::span<const std::uint8_t> value) {
        u32(std::uint32_t(value.size()));
        out_.insert(out_.end(), value.begin(), value.end());
    }

private:
    std::vector<std::uint8_t>& out_;
};

class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> in) : in_(in) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == in_.size(); }
    void fail() { ok_ = false; }

    std::uint8_t u8() { return take(1) ? in_[at_ - 1] : 0; }
    bool flag() {
        const std::uint8_t value = u8();
        // A byte other than 0 or 1 marks the record as damaged.
        if (value > 1) fail();
        return value == 1;
    }
    std::uint32_t u32() {
        if (!take(4)) return 0;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | in_[at_ - 4 + std::size_t(i)];
        return value;
    }
    std::uint64_t u64() {
        // Read in its own statement because the operands of | have no fixed evaluation order, and
        // the low half comes first.
        const std::uint64_t low = u32();
        return low | std::uint64_t(u32()) << 32;
    }
    std::int32_t i32() { return std::int32_t(u32()); }
    std::int64_t i64() { return std::int64_t(u64()); }
    // Text of at most limit bytes.
    std::string text(std::size_t limit) {
        const std::span<const std::uint8_t> raw = bytes(limit);
        return std::string(raw.begin(), raw.end());
    }
    std::span<const std::uint8_t> bytes(std::size_t limit) {
        const std::size_t size = u32();
        // The limit is checked before anything is taken, so a damaged length cannot make text()
        // allocate a huge string. The returned span points into the input and is valid only as
        // long as that is.
        if (size > limit) fail();
        if (!ok_ || !take(size)) return {};
        return in_.subspan(at_ - size, size);
    }

private:
    bool take(std::size_t count) {
        // Subtracting cannot wrap because at_ never passes the size, whereas at_ + count could
        // overflow.
        if (!ok_ || in_.size() - at_ < count) {
            ok_ = false;
            return false;
        }
        at_ += count;
        return true;
    }

    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};
