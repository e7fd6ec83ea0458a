#pragma once
// Every key of the program, once: the options menu shows each item's key
// beside it, each button's tooltip names its key, and the help page lists
// them all in one table, a row from each row of this one, so that the three cannot
// disagree. A new key is a new row (and a new command, when it does
// something new).
#include <QKeySequence>
#include <QString>
#include <initializer_list>
#include <span>

enum class KeyCommand {
    Help,
    Along,
    Ends,
    Up,
    Down,
    Press,
    Draw,
    Pass,
    NextFitting,
    Buttons,
    PressButton,
    Menu,
    Leave,
    Hint,
    SayTable,
    SayHand,
    StartOrEnd,
    About,
    Backs,
    Limit50,
    Limit100,
    Limit150,
    Limit200,
    Statistics,
    Colour,
    Motion,
    Sounds,
    NewPlayer,
    OpponentNormal,
    OpponentStrong,
};

struct KeyRow {
    KeyCommand command;
    // The one key shown beside a menu item or in a tooltip; none for keys
    // that only the help page describes (the arrows, Tab).
    QKeySequence key;
    // As the help page writes the keys, when more than the one key: "← →".
    const char* written;
    // What it does, for the help page (may hold the page's markup).
    const char* does;
    // Bound as a shortcut of the window; the others are read by the
    // window's and the keyboard's own key handlers, which type as well.
    bool bound;
};

// In the order the help page lists them.
std::span<const KeyRow> keyTable();
const KeyRow& keyRow(KeyCommand command);

// The key as the person reads it: "Ctrl+S", "F1", "← →".
QString keyText(const KeyRow& row);
QString keyText(KeyCommand command);
// A button's tooltip: "Πλήκτρο: F2", or "Πλήκτρα: ↓, Enter" for a button
// reached and pressed with keys of their own.
QString keyTooltip(std::initializer_list<KeyCommand> commands);
// The help page's table of keys: a row per key, the key and what it does;
// a key written in signs ("← →") carries its words for the ear as their title.
QString keysHelpList();
// The help page with its table of keys (the <table class="keys"> block)
// made afresh from this table; a page without it is returned as it is.
QString withKeysHelpList(const QString& page);
