// Writes kept games of seeded games at many moments into a folder, as the
// fuzzer's starting corpus; each file starts with the byte that leaves its
// envelope as it is.
//   kept_game_seeds FOLDER
#include "KeptGameRecord.h"
#include "SeatView.h"
#include "table/tests/ScriptedPerson.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 64;
    }
    int written = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SeededSitting sitting(seed, seed % 2 ? "Μαρία" : "Νίκος");
        Table& t = sitting.t;
        ScriptedPerson person(sitting.person, 40);
        HandClues clues;
        StartGame(t);
        for (int move = 0; t.GameActive && move < 400; ++move) {
            if (t.PlayersTurn)
                person.act(t);
            else
                Timer1Timer(t);
            clues.observe(seeFrom(t, Side::Computer));
            if (!t.GameActive || move % 37 != 0) continue;
            std::vector<std::uint8_t> bytes;
            writeKeptGame(t, sitting.deal.position(), seed % 2 == 0, clues, clues, bytes);
            const std::string path = std::string(argv[1]) + "/kept" + std::to_string(++written);
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file) return 1;
            std::fputc(0, file);
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    std::printf("%d seeds\n", written);
    return 0;
}
