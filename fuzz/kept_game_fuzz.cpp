// Any bytes at all may sit in the kept game's file. Reading them must end,
// stay within the input, and either refuse them or give a game that writes
// back to the same bytes and can be played on without a fault. The first
// byte chooses whether the envelope is taken as it is or mended first (its
// length and checksum made right), so that the body behind it is reached.
#include "KeptGameRecord.h"
#include "ComputerTick.h"
#include "Layout.h"
#include "PlayerTurn.h"
#include "Prompts.h"
#include "Search.h"
#include "SeatView.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct SilentPrompts final : Prompts {
    void showMessage(std::string_view) override {}
    std::optional<TCardSuit> chooseSuit() override { return csHearts; }
};

struct StillClock final : Clock {
    std::uint32_t millisecondsOfDay() override { return 4321; }
};

void mend(std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kHead = 16;
    if (bytes.size() < kHead + 4) return;
    const auto length = std::uint32_t(bytes.size() - kHead - 4);
    for (int i = 0; i < 4; ++i)
        bytes[12 + std::size_t(i)] = std::uint8_t(length >> (8 * i));
    const std::uint32_t sum = crc32(std::span(bytes).first(bytes.size() - 4));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + std::size_t(i)] = std::uint8_t(sum >> (8 * i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if (data[0] & 1) mend(bytes);

    SilentPrompts prompts;
    MersenneSource random;
    StillClock clock;
    Table t(prompts, random, clock);
    CreateCardControls(t);
    KeptExtras extras;
    if (readKeptGame(bytes, t, extras) != RecordFault::None) return 0;

    std::vector<std::uint8_t> again;
    writeKeptGame(t, extras.generator, extras.strongOpponent, extras.computerClues,
                  extras.personClues, again);
    if (again != bytes) std::abort();

    // Play on: the strong computer weighs its clues once, then the rules take
    // both seats for a while.
    random.moveTo(extras.generator);
    SearchSettings quick;
    quick.playouts = 4;
    quick.mostSteps = 2000;
    const Side side = t.PlayersTurn ? Side::Person : Side::Computer;
    (void)chooseMove(seeFrom(t, side),
                     side == Side::Person ? extras.personClues : extras.computerClues, quick, 1);
    for (int step = 0; step < 300 && t.GameActive; ++step) {
        extras.computerClues.observe(seeFrom(t, Side::Computer));
        if (!t.PlayersTurn) {
            Timer1Timer(t);
            continue;
        }
        const int count = t.PlayerCount;
        for (int i = t.PlayerCount; i >= 1 && t.PlayerCount == count && t.PlayersTurn; --i)
            FormClick(t, t.PlayerHand[i]);
        if (t.PlayerCount == count && t.PlayersTurn) {
            if (!t.HasDrawn && t.NextDraw != 0)
                FormClick(t, t.NextDraw);
            else
                passbClick(t);
        }
    }
    return 0;
}
