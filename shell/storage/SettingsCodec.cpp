#include "storage/SettingsCodec.h"

#include <QTextCodec>
#include <limits>
#include <string_view>

namespace {

QTextCodec* greekCodec() {
    static QTextCodec* const codec = QTextCodec::codecForName("windows-1253");
    return codec;
}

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
    QTextCodec* codec = greekCodec();
    if (!codec) return std::nullopt;
    QTextCodec::ConverterState state;
    QString text = codec->toUnicode(bytes.data(), int(bytes.size()), &state);
    // The few byte values that Windows-1253 leaves undefined come back as
    // the replacement character; such a name could never be written back.
    if (state.invalidChars > 0 || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

std::optional<QByteArray> toWindows1253(QStringView text) {
    QTextCodec* codec = greekCodec();
    if (!codec) return std::nullopt;
    QTextCodec::ConverterState state;
    QByteArray bytes = codec->fromUnicode(text.data(), int(text.size()), &state);
    if (state.invalidChars > 0) return std::nullopt;
    // A best-fit substitute would change the name without a word.
    const auto back = fromWindows1253(bytes);
    if (!back || *back != text) return std::nullopt;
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
