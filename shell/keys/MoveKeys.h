#pragma once
// One key for each move of the game, the same on a Latin and on a Greek
// layout, and none that Orca keeps for itself (its keys go with Insert or
// Caps Lock, or the keypad): a table of rows, for the menus, tooltips and
// help that list the keys.
#include <array>

class QKeyEvent;

enum class MoveKey { None, Draw, Pass, NextFitting, PreviousFitting };

struct MoveKeyRow {
    MoveKey move;
    int latin;        // Qt::Key on a Latin layout
    int greek;        // Qt::Key on a Greek layout (the capital letter's code)
    bool shift;       // with Shift held
    const char* keys; // as the person reads it: "Δ (D)"
    const char* what; // what it does, in a few words
};

const std::array<MoveKeyRow, 4>& moveKeys();

// The move a key asks for; None for any other key, or one with Ctrl or Alt.
MoveKey moveKeyOf(const QKeyEvent& event);
