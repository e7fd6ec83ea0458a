#include "storage/SettingsCodec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

// Windows-1253 from 0x80 up. Bytes the code page leaves undefined read as
// the character of the same number, as the converter this file was always
// read with reads them; 0xD2 and 0xFF (0 here) stay unreadable. A table of
// our own rather than a converter library: pl.dat needs only these 128
// characters, and loading a converter cost the start time.
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x008A, 0x2039, 0x008C, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x009A, 0x203A, 0x009C, 0x009D, 0x009E, 0x009F,
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,
    0x03A0, 0x03A1, 0x0000, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0x0000,
};

// Hands out the fields one by one. A field that the end of the data cuts
// off before its 0xFF comes back as nullopt: there is nothing more to wait for.
class FieldReader {
public:
    explicit FieldReader(std::string_view data) : rest_(data) {}
    bool atEnd() const { return rest_.empty(); }
    std::optional<std::string_view> next() {
        const auto end = rest_.find(kFieldEnd);
        if (end == std::string_view::npos) {
            rest_ = {};
            return std::nullopt;
        }
        const auto field = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return field;
    }

private:
    std::string_view rest_;
};

QByteArrayView view(std::string_view s) {
    return QByteArrayView(s.data(), qsizetype(s.size()));
}

} // namespace

std::optional<std::int32_t> parseFieldNumber(QByteArrayView field) {
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    if (i == n) return std::nullopt;
    // One past the largest magnitude, so that -2147483648 still fits.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return std::int32_t(value);
}

std::optional<QString> fromWindows1253(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t c = b < 0x80 ? char16_t(b) : kUpperHalf[b - 0x80];
        // Such a name could never be written back.
        if (b >= 0x80 && c == 0) return std::nullopt;
        text.append(QChar(c));
    }
    return text;
}

std::optional<QByteArray> toWindows1253(QStringView text) {
    // Built once: the way back from a character to its byte.
    static const std::array<std::pair<char16_t, char>, 128> byCharacter = [] {
        std::array<std::pair<char16_t, char>, 128> table{};
        for (int i = 0; i < 128; ++i)
            table[std::size_t(i)] = {kUpperHalf[i], char(0x80 + i)};
        std::sort(table.begin(), table.end());
        return table;
    }();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        // No best fit: a substitute would change the name without a word.
        const auto at = std::lower_bound(
            byCharacter.begin(), byCharacter.end(), c,
            [](const std::pair<char16_t, char>& entry, char16_t key) { return entry.first < key; });
        if (at == byCharacter.end() || at->first != c) return std::nullopt;
        bytes.append(at->second);
    }
    return bytes;
}

SettingsContents decodeSettings(QByteArrayView bytes) {
    std::string_view data(bytes.data(), std::size_t(bytes.size()));
    if (const auto textEnd = data.find(kTextEnd); textEnd != std::string_view::npos)
        data = data.substr(0, textEnd);

    SettingsContents out;
    FieldReader in(data);
    const auto first = in.next();
    if (!first) {
        out.damaged = true;
        return out;
    }
    if (*first == kSettingsHeader) {
        const auto back = in.next();
        if (!back) {
            out.damaged = true;
            return out;
        }
        if (const auto n = parseFieldNumber(view(*back)); n && *n >= 1 && *n <= kBackDesigns)
            out.BackStyle = int(*n);
        else
            out.damaged = true;
        const auto colour = in.next();
        if (!colour) {
            out.damaged = true;
            return out;
        }
        if (const auto n = parseFieldNumber(view(*colour)))
            out.TableColor = *n;
        else
            out.damaged = true;
    } else {
        // No header: the file is a list of entries from its first byte.
        in = FieldReader(data);
    }

    std::vector<rpl> roster;
    while (!in.atEnd() && roster.size() < std::size_t(kRosterCapacity)) {
        const auto name = in.next();
        const auto wins = name ? in.next() : std::nullopt;
        const auto losses = wins ? in.next() : std::nullopt;
        if (!losses) {
            out.damaged = true;
            return out;
        }
        const auto text = fromWindows1253(view(*name));
        const auto winCount = parseFieldNumber(view(*wins));
        const auto lossCount = parseFieldNumber(view(*losses));
        if (!text || !winCount || !lossCount) {
            out.damaged = true;
            return out;
        }
        roster.push_back(rpl{text->toStdString(), *winCount, *lossCount});
    }
    out.Roster = std::move(roster);
    return out;
}

std::optional<QByteArray> encodeSettings(const SettingsToWrite& settings) {
    QByteArray out;
    const auto field = [&out](QByteArrayView bytes) {
        out.append(bytes);
        out.append(kFieldEnd);
    };
    field(kSettingsHeader);
    field(QByteArray::number(settings.BackStyle));
    field(QByteArray::number(settings.TableColor));
    std::size_t written = 0;
    for (const rpl& entry : settings.Roster) {
        if (written++ == std::size_t(kRosterCapacity)) break;
        const auto name = toWindows1253(QString::fromStdString(entry.Name));
        // Either byte inside a name would end the field or the file early.
        if (!name || name->contains(kFieldEnd) || name->contains(kTextEnd)) return std::nullopt;
        field(*name);
        field(QByteArray::number(entry.Wins));
        field(QByteArray::number(entry.Losses));
    }
    return out;
}
