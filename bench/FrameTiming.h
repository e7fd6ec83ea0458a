#pragma once
// What the benchmarks of movement share: the event loop run for a while,
// the process's CPU time, figures of a run of frames, and the sizes and
// options of their command line.
#include <QEventLoop>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

// The event loop runs, as it would for a person, for ms milliseconds.
inline void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The value after `option` on the command line, or an empty string.
inline QString optionValue(const QStringList& args, const QString& option) {
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == option) return args[i + 1];
    return {};
}

// `first`, then every "--size WxH" of the command line, in order.
inline std::vector<QSize> sizesAsked(const QStringList& args, QSize first) {
    std::vector<QSize> sizes{first};
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] != QLatin1String("--size")) continue;
        const QStringList wh = args[i + 1].split(QLatin1Char('x'));
        if (wh.size() == 2) sizes.emplace_back(wh[0].toInt(), wh[1].toInt());
    }
    return sizes;
}
