// Costs of the card pictures: the first picture from a cold deck (parse and
// render), a paint from the cache, a resize of the table's cards at a new
// size and at one drawn before, and the back chooser's twelve backs.
#include "cardctl/CardLibrary.h"
#include "cardctl/TCards.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

void coldPicture(benchmark::State& state, int number, qreal dpr) {
    for (auto _ : state) {
        CardLibrary library;
        benchmark::DoNotOptimize(library.picture(number, dpr));
    }
}

void registerColdDecks() {
    struct Row {
        const char* what;
        int number;
    };
    std::vector<Row> rows = {{"face/1_club", 1}, {"face/queen_heart", 38}};
    std::vector<std::string> names;
    for (int number = 53; number <= 65; ++number)
        names.push_back("back" + std::to_string(number - 52) + "/" +
                        CardLibrary::pictureSource(number)->deckFolder.toStdString());
    for (int number = 53; number <= 65; ++number)
        rows.push_back({names[number - 53].c_str(), number});
    for (const Row& row : rows)
        for (qreal dpr : {1.0, 2.0})
            benchmark::RegisterBenchmark(
                ("ColdPicture/" + std::string(row.what) + "/dpr" + std::to_string(int(dpr)))
                    .c_str(),
                coldPicture, row.number, dpr)
                ->Unit(benchmark::kMillisecond);
}

void BM_CachedPicture(benchmark::State& state) {
    CardLibrary library;
    library.picture(40, 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(library.picture(40, 1.0));
}
BENCHMARK(BM_CachedPicture);

// One card painted, picture and frame, as a repaint of the table does it.
void BM_CachedPicturePaint(benchmark::State& state) {
    const qreal dpr = state.range(0);
    CardLibrary library;
    QWidget table;
    TCards card(library, &table);
    card.setSuit(csHearts);
    card.setValue(12);
    QImage target(QSize(71, 96) * dpr, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(dpr);
    card.render(&target);
    card.render(&target);
    for (auto _ : state)
        card.render(&target);
}
BENCHMARK(BM_CachedPicturePaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A resize of the table: the fourteen cards of a deal painted at a new card
// size. Cold: the size was never drawn, every picture is rendered from the
// deck (already parsed); cached: back to a size drawn before. Arguments: the
// device pixel ratio and the card's width (126 is a table maximised at
// 1920x1080).
class DealtCards {
public:
    explicit DealtCards(CardLibrary& library) {
        for (int number = 1; number <= 14; ++number) {
            cards_.push_back(std::make_unique<TCards>(library, &table_));
            cards_.back()->setSuit(TCardSuit((number - 1) / 13));
            cards_.back()->setValue((number - 1) % 13 + 1);
        }
    }
    void paintAt(QSize size, qreal dpr) {
        QImage target(size * dpr, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(dpr);
        for (const auto& card : cards_) {
            card->setCardSize(size);
            card->render(&target);
        }
    }

private:
    QWidget table_;
    std::vector<std::unique_ptr<TCards>> cards_;
};

QSize cardOfWidth(int width) {
    return QSize(width, qRound(width * qreal(kCardHeight) / kCardWidth));
}

void BM_ResizeCold(benchmark::State& state) {
    const qreal dpr = qreal(state.range(0));
    const QSize size = cardOfWidth(int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<CardLibrary>();
        library->picture(1, dpr); // the deck parsed, as after the first deal
        auto cards = std::make_unique<DealtCards>(*library);
        state.ResumeTiming();
        cards->paintAt(size, dpr);
        state.PauseTiming();
        cards.reset();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResizeCold)
    ->Args({1, 126})
    ->Args({2, 126})
    ->Args({1, 71})
    ->Unit(benchmark::kMillisecond);

void BM_ResizeCached(benchmark::State& state) {
    const qreal dpr = qreal(state.range(0));
    const QSize sizes[] = {cardOfWidth(int(state.range(1))), cardOfWidth(int(state.range(1)) - 20)};
    CardLibrary library;
    DealtCards cards(library);
    for (const QSize size : sizes)
        cards.paintAt(size, dpr);
    int next = 0;
    for (auto _ : state) {
        cards.paintAt(sizes[next], dpr);
        next = 1 - next;
    }
}
BENCHMARK(BM_ResizeCached)->Args({1, 126})->Args({2, 126})->Unit(benchmark::kMillisecond);

// Creating the library and the table's cards, as start-up does.
void BM_StartupLibraryAndSixtyCards(benchmark::State& state) {
    for (auto _ : state) {
        CardLibrary library;
        QWidget table;
        std::vector<std::unique_ptr<TCards>> cards;
        for (int i = 0; i < 60; ++i)
            cards.push_back(std::make_unique<TCards>(library, &table));
        benchmark::DoNotOptimize(library.missingFaceDeckFile());
        if (library.parsedDeckCount() != 0) state.SkipWithError("start-up parsed a deck");
    }
}
BENCHMARK(BM_StartupLibraryAndSixtyCards)->Unit(benchmark::kMicrosecond);

// The back chooser with deferred loading: what the GUI thread spends on the
// first paint of twelve cold backs (placeholders) ...
void BM_ChooserFirstPaintCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<CardLibrary>();
        QWidget dialog;
        dialog.resize(539, 274);
        std::vector<std::unique_ptr<TCards>> cards;
        for (int design = 1; design <= 12; ++design) {
            cards.push_back(std::make_unique<TCards>(*library, &dialog));
            cards.back()->setDeferredLoading(true);
            cards.back()->setState(ctBack);
            cards.back()->setCardBackStyle(design);
            cards.back()->move(16 + (design - 1) % 6 * 88, design <= 6 ? 40 : 144);
        }
        QImage target(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();
        dialog.render(&target);
        state.PauseTiming();
        library->waitForBackgroundWork();
        cards.clear();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChooserFirstPaintCold)->Unit(benchmark::kMillisecond);

// ... and how long until all twelve are rendered in the background.
void BM_ChooserAllBacksCold(benchmark::State& state) {
    const QList<int> backs = {53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64};
    for (auto _ : state) {
        CardLibrary library;
        library.prefetch(backs, 1.0);
        library.waitForBackgroundWork();
    }
}
BENCHMARK(BM_ChooserAllBacksCold)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerColdDecks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
