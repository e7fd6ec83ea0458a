#pragma once
// Several windows may share one pl.dat. Each save applies what this window
// changed since its own last save to what is in the file at that moment,
// so that no window's finished games are lost to another's.
#include "storage/SettingsCodec.h"

// onDisk: the file as read now; lastSaved: what this window last saved (or
// read at start); now: this window's settings and roster.
//
// Games won and lost are added as differences, per player (by name) and for
// the computer (always entry 2). A player this window added, played or made
// current comes first, in this window's order; the file's other players
// follow in the file's order, and the roster keeps its ten entries with the
// computer second. A player added in both places under one name is one
// player, with the games of both; an entry the file lacks is taken as this
// window last saw it. The card back and the colour are this
// window's when it changed them, otherwise the file's.
SettingsToWrite mergeSettings(const SettingsToWrite& onDisk, const SettingsToWrite& lastSaved,
                              const SettingsToWrite& now);
