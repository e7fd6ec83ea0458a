#include "Match.h"

#include "Deck.h"
#include "Roster.h"

namespace {

// The last code point of a UTF-8 string, or 0 when there is none or the
// tail is not well formed.
char32_t lastCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    int continuation = 0;
    // Steps back over continuation bytes to the lead byte. For "η" (CE B7) it moves from B7 to CE,
    // and the value becomes 0x0E << 6 | 0x37 = 0x3B7.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
           continuation < 3) {
        --start;
        ++continuation;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // The length the lead byte announces must match the bytes present; this rejects a cut-off
    // sequence as well as a stray continuation byte after an ASCII letter.
    if (start + length != text.size()) return 0;
    for (std::size_t i = start + 1; i < text.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return value;
}

} // namespace

std::string articleFor(std::string_view name) {
    // Latin and Greek capitals that look alike are different code points, so both are listed. An
    // empty or malformed name gives 0 and takes the default.
    switch (lastCodePoint(name)) {
    case U'A':
    case U'H':
    case U'I':
    case U'a':
    case U'h':
    case U'i':
    case U'Α':
    case U'Η':
    case U'Ι':
    case U'α':
    case U'η':
        return "η";
    default:
        return "ο";
    }
}

bool needsName(const Table& t) {
    return t.PlayerGames == 0 && t.ComputerGames == 0;
}

void fileName(Table& t, const std::string& name) {
    // Set before the roster is touched, because PromotePlayer reads PlayerName when it files a new
    // entry.
    t.PlayerName = name;
    if (t.RosterCount == 0) {
        t.Roster[1] = rpl{name, 0, 0};
        t.Roster[2] = rpl{kComputerName, 0, 0};
        t.RosterCount = 2;
        return;
    }
    // An unknown name gives 0, which PromotePlayer takes as a new player; 1 is already in front.
    const int k = findPlayer(t, name);
    if (k != 1) PromotePlayer(t, k);
}

void StartGame(Table& t) {
    t.ui.LogoVisible = false;
    t.PlayerScore = 0;
    t.ComputerScore = 0;
    t.RoundsPlayed = 0;
    t.HintsUsed = 0;
    t.GameStartSeconds = t.SecondsPlayed;
    // Written as one character, not a literal: GCC 12 at -O3 takes a
    // literal's assignment for an overlapping copy (a false -Wrestrict).
    t.ui.sc1lab.assign(1, '0');
    t.ui.sc2lab.assign(1, '0');
    t.ui.namlab = t.PlayerName;
    t.ArticleLetter = articleFor(t.PlayerName);
    t.SevenCount = 0;
    t.PlayerStarts = true;
    t.SevenDraw = 0;
    t.GameActive = true;
    t.ui.Label2.clear();
    t.HasDrawn = false;
    t.ui.passbVisible = true;
    t.ui.Button1 = "Τέλος";
    t.ui.DeckStackVisible = true;
    t.ui.Timer1Enabled = true;
    DealRound(t);
}

void StopGame(Table& t) {
    t.ui.Button1 = "Αρχή";
    t.ui.Label2 = kStartPrompt;
    t.GameActive = false;
    t.ui.passbVisible = false;
    t.ui.Timer1Enabled = false;
}

void ForgetPlayer(Table& t) {
    t.GameActive = false;
    t.PlayerName.clear();
    // The counters are cleared next, but the games they counted are already
    // in the roster and must still be saved.
    if (t.PlayerGames > 0 || t.ComputerGames > 0) t.StatsDirty = true;
    t.PlayerGames = 0;
    t.ComputerGames = 0;
    t.ui.Labplg.assign(1, '0');
    t.ui.Labcomg.assign(1, '0');
}
