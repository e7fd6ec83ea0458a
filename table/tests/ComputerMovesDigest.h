#pragma once
// A digest of whole seeded games between the scripted person and the
// computer: every move's announcement and the table it leaves behind. The
// computer's way of choosing may be rearranged only if these stay the same.
#include "Layout.h"
#include "ScriptedPerson.h"

#include <cstdint>
#include <string_view>

class MovesDigest {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= 1099511628211ull;
        }
    }
    void add(std::int64_t n) {
        for (int i = 0; i < 8; ++i) {
            const char byte = char((n >> (8 * i)) & 0xFF);
            add(std::string_view(&byte, 1));
        }
    }
    void addTable(const Table& t) {
        add(t.ui.Label2);
        add(t.ui.Label3);
        add(t.ui.Label3Visible);
        add(t.ui.Labelst);
        add(t.PlayersTurn);
        add(t.TopCard);
        add(t.NextDraw);
        add(t.SevenCount);
        add(t.SevenDraw);
        add(t.ComputerTurnDraws);
        add(t.PlayerScore);
        add(t.ComputerScore);
        for (int i = 1; i <= t.ComputerCount; ++i)
            add(t.ComputerHand[i]);
        add(-1);
        for (int i = 1; i <= t.PlayerCount; ++i)
            add(t.PlayerHand[i]);
        for (int id = 1; id <= kCardCount; ++id)
            add(t.Cards[id].Suit * 16 + t.Cards[id].Value);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// One seeded game from "Αρχή" to its end; the digest of every move.
inline std::uint64_t digestOfGame(std::uint32_t seed) {
    SeededSitting sitting(seed, "Νίκος");
    auto& [deal, person, prompts, clock, t] = sitting;
    ScriptedPerson player(person, uniformBelow(person, 101));
    StartGame(t);
    MovesDigest digest;
    digest.addTable(t);
    for (long move = 0; t.GameActive && move < 100'000; ++move) {
        clock.now = (clock.now + 1 + uniformBelow(person, 5000)) % 86'400'000;
        if (t.PlayersTurn)
            player.act(t);
        else
            Timer1Timer(t);
        digest.addTable(t);
    }
    return digest.value();
}
