/*
 * Feeds single keys to RevealKey and checks the cheat that turns the computer's cards face up.
 * During a game the last three keys are kept in KeyBuf, and a match with the sequence switches
 * CheatOn over, shows a message and turns the cards. Outside a game keys are dropped and the
 * buffer stays as it was.
 */
#include "Reveal.h"
#include "TableFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kOn = "Το cheat ενεργοποιήθηκε. Μπράβο.\nΜπορείτε επίσης να το "
                        "απενεργοποιήσετε με τον ίδιο τρόπο!";
const std::string kOff = "Το cheat απενεργοποιήθηκε.\n-- FAIRPLAY -- !!!";

struct RevealCase {
    const char* name;
    bool gameActive;
    std::u32string keys;
    bool cheatAfter;
    std::vector<std::string> messages;
    std::u32string keyBufAfter;
};

TEST(RevealKeyTest, Sequences) {
    // The buffer starts as "aaa" and moves left by one for each key, so "ub" leaves "aub". Latin
    // letters match in either case but are stored as typed. A match does not empty the buffer;
    // typing the sequence again passes through "ubk" and "bku" before matching a second time.
    const std::vector<RevealCase> cases = {
        {"Latin small letters", true, U"kub", true, {kOn}, U"kub"},
        {"Latin capitals", true, U"KUB", true, {kOn}, U"KUB"},
        {"mixed case after other keys", true, U"xyKuB", true, {kOn}, U"KuB"},
        {"Greek capitals", true, U"ΚΘΒ", true, {kOn}, U"ΚΘΒ"},
        {"Greek small letters are not raised", true, U"κθβ", false, {}, U"κθβ"},
        {"typed twice switches back", true, U"kubkub", false, {kOn, kOff}, U"kub"},
        {"two keys after start never match", true, U"ub", false, {}, U"aub"},
        {"outside a game nothing is kept", false, U"kub", false, {}, U"aaa"},
        {"escape is not a key of the sequence",
         true,
         U"ku\x1b"
         U"b",
         true,
         {kOn},
         U"kub"},
    };
    for (const auto& c : cases) {
        TableFixture f;
        f.setUp("2C", "3D 4D", "5H");
        Table& t = f.t;
        t.GameActive = c.gameActive;
        for (char32_t key : c.keys)
            RevealKey(t, key);
        EXPECT_EQ(t.CheatOn, c.cheatAfter) << c.name;
        EXPECT_EQ(f.prompts.messages, c.messages) << c.name;
        EXPECT_TRUE(t.KeyBuf == c.keyBufAfter) << c.name;
        // Ids 2 and 3 are the computer's cards. The person's card, id 1, stays face up in both
        // states.
        for (int id : {2, 3})
            EXPECT_EQ(t.Cards[id].State, c.cheatAfter ? ctFront : ctBack) << c.name;
        EXPECT_EQ(t.Cards[1].State, ctFront) << c.name;
    }
}

// The z falls between games and is not stored, so k, u and b still stand together. Had it been
// kept, the buffer would end as "uzb" and nothing would match.
TEST(RevealKeyTest, BufferCarriesOverFromOneGameToTheNext) {
    TableFixture f;
    f.setUp("2C", "3D", "5H");
    Table& t = f.t;
    RevealKey(t, U'k');
    RevealKey(t, U'u');
    t.GameActive = false;
    RevealKey(t, U'z');
    t.GameActive = true;
    RevealKey(t, U'b');
    EXPECT_TRUE(t.CheatOn);
}

} // namespace
