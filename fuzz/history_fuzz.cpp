// Any bytes at all may sit in liorka-history.csv. Reading them must end and
// give a history that writes out and reads back unchanged, and a history
// that reads is one a game can be added to and that stays readable.
#include "storage/GameHistoryCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<GameHistory> read = decodeHistory(bytes);
    if (!read) return 0;
    const std::string written = encodeHistory(*read);
    const std::optional<GameHistory> again = decodeHistory(written);
    if (!again || *again != *read || encodeHistory(*again) != written) std::abort();
    if (!read->games.empty()) {
        // The newest game again under a new id, with the bound at its least.
        GameHistory grown = *read;
        PlayedGame game = grown.games.back();
        game.id = std::string(32, 'f');
        // Not added when the history holds that id already.
        const bool added = addGame(grown, game, 1);
        if ((added && grown.games.size() != 1) || !decodeHistory(encodeHistory(grown)))
            std::abort();
    }
    return 0;
}
