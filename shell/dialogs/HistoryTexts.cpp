/*
 * Turns the figures of one player into the Greek sentences shown beside the charts and read out
 * for them. The functions keep no state: each takes its figures or a date text and returns
 * finished words. The small helpers in the unnamed namespace choose singular or plural and work
 * out percentages, and figureLines and the chart descriptions put their sentences together from
 * them. A date that cannot be parsed comes back as it was given.
 */
#include "dialogs/HistoryTexts.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace {

// Named outright, so month names and the decimal comma stay Greek whatever the system's locale is.
QLocale greek() {
    return QLocale(QLocale::Greek, QLocale::Greece);
}

// Multiplying by 100.0 first keeps the division out of integers: 2 of 3 gives 66.67, shown as
// "67%". A whole of zero gives "0%" instead of a division by zero.
QString percent(int part, int whole) {
    return QStringLiteral("%1%").arg(whole > 0 ? qRound(100.0 * part / whole) : 0);
}

QString wins(int n) {
    return n == 1 ? QStringLiteral("1 νίκη") : QStringLiteral("%1 νίκες").arg(n);
}

QString losses(int n) {
    return n == 1 ? QStringLiteral("1 ήττα") : QStringLiteral("%1 ήττες").arg(n);
}

QString games(int n) {
    return n == 1 ? QStringLiteral("1 παιχνίδι") : QStringLiteral("%1 παιχνίδια").arg(n);
}

QString against(const QString& who, const WonLost& results) {
    if (results.games() == 0) return QStringLiteral("%1: κανένα παιχνίδι").arg(who);
    return QStringLiteral("%1: %2, %3 (%4)")
        .arg(who, wins(results.won), losses(results.lost), percent(results.won, results.games()));
}

// The pattern has no day, so Qt fills in the first: "2027-01" becomes 1 January 2027. On nullopt
// the callers show the month's text unchanged.
std::optional<QDate> monthStart(const std::string& month) {
    const QDate date = QDate::fromString(QString::fromStdString(month), QStringLiteral("yyyy-MM"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace

std::vector<MonthResults> drawnMonths(const PlayerFigures& figures) {
    const auto& months = figures.months;
    // The sizes are unsigned, so the subtraction is done only when it cannot wrap. With 15 months
    // first is 3 and the last twelve remain; with 12 or fewer all are kept. The months must come
    // oldest first for these to be the newest.
    const std::size_t first = months.size() > kMonthsDrawn ? months.size() - kMonthsDrawn : 0;
    return {months.begin() + std::ptrdiff_t(first), months.end()};
}

QString dayText(const std::string& instant) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(instant), Qt::ISODate);
    if (!at.isValid()) return QString::fromStdString(instant);
    // Converted before the date is taken, since the day can differ: 22:30 UTC on 4 January is
    // already 5 January in Greece.
    return greek().toString(at.toLocalTime().date(), QStringLiteral("d MMMM yyyy"));
}

QString monthLabel(const std::string& month) {
    const std::optional<QDate> date = monthStart(month);
    if (!date) return QString::fromStdString(month);
    // Twelve bars leave room for "1/27", not for a month's name.
    return greek().toString(*date, QStringLiteral("M/yy"));
}

QString monthName(const std::string& month) {
    const std::optional<QDate> date = monthStart(month);
    if (!date) return QString::fromStdString(month);
    // The standalone form is the nominative, "Ιανουάριος", as no day stands before it; the MMMM in
    // dayText gives the genitive.
    return QStringLiteral("%1 %2")
        .arg(greek().standaloneMonthName(date->month()))
        .arg(date->year());
}

QStringList figureLines(const PlayerFigures& f, std::optional<WonLost> totals) {
    QStringList lines;
    // pl.dat counts every game, also those from before the history.
    const WonLost all = totals ? *totals : f.results;
    lines << QStringLiteral("Κερδισμένα: %1 (%2 από %3)")
                 .arg(percent(all.won, all.games()))
                 .arg(all.won)
                 .arg(games(all.games()));
    // Checked after the first line is added, so a player with totals but no history still sees the
    // share won. Everything below reads the history alone.
    if (f.results.games() == 0) {
        lines << QStringLiteral("Κανένα παιχνίδι στο ιστορικό ακόμη.");
        return lines;
    }
    // With 40 games in the totals and 12 in the history, the line says that 12 of the 40 are
    // counted. When the totals are no larger, only the starting day is given.
    if (all.games() > f.results.games())
        lines << QStringLiteral("Τα παρακάτω μετρούν από %1: %2 από τα %3.")
                     .arg(dayText(f.from), games(f.results.games()))
                     .arg(all.games());
    else
        lines << QStringLiteral("Τα παρακάτω μετρούν από %1.").arg(dayText(f.from));
    // The sign tells the kind of streak: 3 is three wins, -3 three losses, negated for display.
    // Zero leaves the line out.
    if (f.currentStreak != 0)
        lines << QStringLiteral("Σερί τώρα: %1")
                     .arg(f.currentStreak > 0 ? wins(f.currentStreak) : losses(-f.currentStreak));
    lines
        << QStringLiteral("Μεγαλύτερο σερί: %1, %2").arg(wins(f.longestWon), losses(f.longestLost));
    lines << against(QStringLiteral("Με τον Κανονικό"), f.normal);
    lines << against(QStringLiteral("Με τον Δυνατό"), f.strong);
    // Guards the division. Both sides are made double to keep the fraction: 18 points over 4
    // rounds read "4,5".
    if (f.rounds > 0)
        lines << QStringLiteral("Πόντοι στο χέρι ανά γύρο: %1")
                     .arg(greek().toString(double(f.pointsInHand) / double(f.rounds), 'f', 1));
    if (f.best)
        lines << QStringLiteral("Καλύτερο παιχνίδι: %1 - %2, %3")
                     .arg(f.best->playerPoints)
                     .arg(f.best->computerPoints)
                     .arg(dayText(f.best->ended));
    return lines;
}

QString shareChartTitle() {
    return QStringLiteral("Νίκες στα τελευταία %1 παιχνίδια").arg(kShareWindow);
}

QString shareChartDescription(const PlayerFigures& f) {
    if (f.share.empty()) return QStringLiteral("Κανένα παιχνίδι ακόμη.");
    // Compares the percentages, not the positions. The iterators are dereferenced below, which the
    // return on an empty share makes possible.
    auto [low, high] =
        std::minmax_element(f.share.begin(), f.share.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto firstWindow = std::find_if(f.share.begin(), f.share.end(), [](const auto& point) {
        return point.first >= kShareWindow;
    });
    // When no point reaches kShareWindow the last one stands in, so the first and the latest
    // percentage come out equal.
    const double first = firstWindow != f.share.end() ? firstWindow->second : f.share.back().second;
    // %1 stands twice and one arg() fills both. Each later arg() takes the lowest marker left, so
    // the calls must keep this order.
    return QStringLiteral("Στα πρώτα %1: %2%. Στα τελευταία %1: %3%. Το πιο ψηλά %4%, το πιο "
                          "χαμηλά %5%.")
        .arg(kShareWindow)
        .arg(qRound(first))
        .arg(qRound(f.share.back().second))
        .arg(qRound(high->second))
        .arg(qRound(low->second));
}

QString monthsChartTitle() {
    return QStringLiteral("Νίκες και ήττες ανά μήνα");
}

QString monthsChartDescription(const PlayerFigures& f) {
    const std::vector<MonthResults> months = drawnMonths(f);
    if (months.empty()) return QStringLiteral("Κανένα παιχνίδι ακόμη.");
    QStringList parts;
    for (const MonthResults& m : months)
        parts << QStringLiteral("%1: %2, %3")
                     .arg(monthName(m.month), wins(m.results.won), losses(m.results.lost));
    // join puts the full stop only between months, so the last one is added here.
    return parts.join(QStringLiteral(". ")) + u'.';
}
