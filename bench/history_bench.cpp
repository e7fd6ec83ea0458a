// The history of games: opening the statistics dialog over 10,000 games
// (reading, figures, charts, the first paint; wall and CPU), and what the
// history adds to the save at a game's end.
//
//   history_bench [benchmark options]
//   history_bench --write-history FILE [GAMES]   writes a generated history
#include "dialogs/HistoryCharts.h"
#include "dialogs/StatisticsDialog.h"
#include "storage/GameHistory.h"
#include "storage/SettingsFile.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

const char* const kPlayers[] = {"Νίκος", "Άννα", "Γιώργος"};

// Games of three players over the last years, one every few hours, the
// person getting better against the normal computer.
GameHistory generated(int games) {
    GameHistory history;
    std::mt19937 draw(20270104);
    QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-qint64(games) * 4 * 3600);
    for (int i = 0; i < games; ++i) {
        at = at.addSecs(3600 + qint64(draw() % (6 * 3600)));
        PlayedGame g;
        g.id = QByteArray::number(quint64(i) + 1, 16).rightJustified(32, '0').toStdString();
        g.ended = at.toString(Qt::ISODate).toStdString();
        g.player = kPlayers[draw() % 10 < 7 ? 0 : 1 + draw() % 2];
        g.strongOpponent = draw() % 3 == 0;
        g.limit = draw() % 4 == 0 ? 50 : 100;
        const int chance = g.strongOpponent ? 35 : 40 + 20 * i / games;
        g.playerWon = int(draw() % 100) < chance;
        const std::int64_t loser = g.limit + 1 + draw() % 30, winner = draw() % g.limit;
        g.playerPoints = g.playerWon ? winner : loser;
        g.computerPoints = g.playerWon ? loser : winner;
        g.rounds = 3 + int(draw() % 8);
        g.seconds = 120 + int(draw() % 900);
        g.hints = draw() % 5 == 0 ? int(draw() % 4) : 0;
        addGame(history, std::move(g));
    }
    return history;
}

bool writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

struct Folder {
    explicit Folder(int games) {
        if (games > 0) writeFile(history(), encodeHistory(generated(games)));
    }
    QString settings() const { return dir.filePath("pl.dat"); }
    QString history() const { return historyPathBeside(settings()); }
    QTemporaryDir dir;
};

struct Player {
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    Table t{prompts, random, clock};
    Player() {
        t.PlayerName = kPlayers[0];
        t.Roster[1] = rpl{kPlayers[0], 4000, 3000};
        t.Roster[2] = rpl{kComputerName, 3000, 4000};
        t.RosterCount = 2;
    }
};

void BM_StatisticsDialogOpens(benchmark::State& state) {
    const Folder folder(int(state.range(0)));
    Player player;
    TForm5 dialog;
    for (auto _ : state) {
        dialog.setStatistics(statisticsOf(player.t));
        dialog.setHistoryPath(folder.history());
        dialog.show();
        // The first paint, as the person sees it.
        benchmark::DoNotOptimize(dialog.grab());
        dialog.hide();
    }
}
BENCHMARK(BM_StatisticsDialogOpens)
    ->Arg(0)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_HistoryRead(benchmark::State& state) {
    const Folder folder(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readHistory(folder.history()));
}
BENCHMARK(BM_HistoryRead)->Arg(10000)->Unit(benchmark::kMillisecond);

// A game that has just ended, 40 to 101.
void endGame(Table& t) {
    t.PlayerGames += 1;
    t.Roster[1].Wins += 1;
    t.Roster[2].Losses += 1;
    t.GameActive = false;
    t.PlayerScore = 40;
    t.ComputerScore = 101;
    t.RoundsPlayed = 5;
}

// pl.dat's save at a game's end, with the history beside it of range(0)
// games (-1: the save alone, as before there was a history).
void BM_GameEndSave(benchmark::State& state) {
    const Folder folder(int(std::max<std::int64_t>(0, state.range(0))));
    Player player;
    SettingsFile settings(folder.settings());
    settings.load(player.t, player.prompts);
    for (auto _ : state) {
        endGame(player.t);
        if (state.range(0) < 0) {
            player.t.StatsDirty = true;
            settings.saveAtClose(player.t, player.prompts);
        } else {
            settings.saveWhenGameEnded(player.t, player.prompts);
        }
    }
}
BENCHMARK(BM_GameEndSave)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--write-history") {
        const int games = argc >= 4 ? std::atoi(argv[3]) : 10000;
        return writeFile(QString::fromLocal8Bit(argv[2]), encodeHistory(generated(games))) ? 0 : 1;
    }
    {
        // The first opening of all loads the charts' module too.
        const Folder folder(10000);
        Player player;
        TForm5 dialog;
        QElapsedTimer wall;
        wall.start();
        const std::clock_t cpu = std::clock();
        dialog.setStatistics(statisticsOf(player.t));
        dialog.setHistoryPath(folder.history());
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
        std::printf("First opening over 10000 games, the charts' module %s: %.1f ms wall, %.1f ms "
                    "CPU\n",
                    chartsDrawn() ? "loaded" : "NOT FOUND", double(wall.nsecsElapsed()) / 1e6,
                    1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
