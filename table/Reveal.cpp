#include "Reveal.h"

#include "Layout.h"
#include "Prompts.h"

namespace {

// Only Latin letters are raised, so the Greek form of the sequence matches
// only when typed as capitals.
std::u32string upperLatin(std::u32string text) {
    for (char32_t& c : text)
        if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
    return text;
}

} // namespace

void RevealKey(Table& t, char32_t key) {
    if (!t.GameActive || key == U'\x1b') return;
    t.KeyBuf = t.KeyBuf.substr(t.KeyBuf.size() >= 3 ? t.KeyBuf.size() - 2 : 0) + key;
    const std::u32string typed = upperLatin(t.KeyBuf);
    if (typed != U"KUB" && typed != U"ΚΘΒ") return;
    t.CheatOn = !t.CheatOn;
    t.prompts->showMessage(t.CheatOn ? "Το cheat ενεργοποιήθηκε. Μπράβο.\nΜπορείτε επίσης να το "
                                       "απενεργοποιήσετε με τον ίδιο τρόπο!"
                                     : "Το cheat απενεργοποιήθηκε.\n-- FAIRPLAY -- !!!");
    ShowComputerHand(t, t.CheatOn);
}
