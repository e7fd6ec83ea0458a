/*
 * Maps a key event to a move by going down a small table of rows, the same table that moveKeys()
 * gives to whatever lists the keys.
 */
#include "keys/MoveKeys.h"

#include <QKeyEvent>

const std::array<MoveKeyRow, 4>& moveKeys() {
    static const std::array<MoveKeyRow, 4> rows{{
        {MoveKey::Draw, Qt::Key_D, 0x0394, false, "Δ (D)", "τράβηξε φύλλο"},
        {MoveKey::Pass, Qt::Key_P, 0x03A0, false, "Π (P)", "πάσο"},
        {MoveKey::NextFitting, Qt::Key_N, 0x039D, false, "Ν (N)",
         "στο επόμενο φύλλο που ταιριάζει"},
        {MoveKey::PreviousFitting, Qt::Key_N, 0x039D, true, "Shift+Ν (Shift+N)",
         "στο προηγούμενο φύλλο που ταιριάζει"},
    }};
    return rows;
}

MoveKey moveKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return MoveKey::None;
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    // Shift must match exactly: with Shift, N skips the NextFitting row and reaches
    // PreviousFitting, while Shift+D matches no row.
    for (const MoveKeyRow& row : moveKeys())
        if ((event.key() == row.latin || event.key() == row.greek) && shift == row.shift)
            return row.move;
    return MoveKey::None;
}
