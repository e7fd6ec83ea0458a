#pragma once
// The charts of the statistics as a module of their own, loaded the first
// time the dialog draws one: Qt Charts and the OpenGL libraries it brings
// then cost nothing at start-up. What a chart draws comes in ready made,
// words and numbers; the module only draws it.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class QWidget;

struct ShareChart {
    QString title;
    QList<QPointF> points; // (game number, share won in per cent)
    int lastGame = 2;
};

struct MonthsChart {
    QString title, won, lost; // the chart's and the two bars' names
    QStringList months;
    QList<qreal> wonCounts, lostCounts;
    int most = 1;
};

struct ChartModule {
    int version;
    QWidget* (*makeView)(QWidget* parent);
    void (*drawShare)(QWidget& view, const ShareChart& chart);
    void (*drawMonths)(QWidget& view, const MonthsChart& chart);
};

inline constexpr int kChartModuleVersion = 1;
inline constexpr const char* kChartModuleEntry = "liorkaChartModule";
inline constexpr const char* kChartModuleName = "liorka-charts";
// The module's entry, extern "C": const ChartModule* liorkaChartModule();
using ChartModuleEntry = const ChartModule* (*)();
