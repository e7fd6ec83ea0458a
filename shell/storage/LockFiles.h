#pragma once
// The locks beside the files the program keeps (pl.dat.lock,
// liorka-game.dat.lock, and the .rmlock that Qt takes while it clears one).
// QLockFile gives a lock up by itself only when the file names a process of
// this machine that has ended, or when it is older than the stale time. A
// kill just after the file was created leaves it empty: it names nobody, so
// it stood in the way for the whole stale time (for ever, for the kept game,
// whose lock has none). Here a lock whose holder is gone is taken over at once.
#include <QLockFile>
#include <chrono>

// A lock file that is still empty this long after it was made is a holder's
// that was killed before writing its name. QLockFile writes the name in the
// same breath as it creates the file; a younger one may be a live holder's
// in the middle of taking it, and is left alone.
inline constexpr std::chrono::milliseconds kLockCreationGrace{1000};

// Takes lock. When another holds it: at once when that holder is gone (the
// file is empty or names nobody, and is older than kLockCreationGrace, or it
// names a process of this machine that has ended); else, for a holder that
// is alive, tries again for up to wait. Never opens the lock file in a way
// that could block, and never takes a lock that a living process holds (the
// holder keeps a flock on its file, and clearing a file needs that flock).
bool takeLock(QLockFile& lock, std::chrono::milliseconds wait = std::chrono::milliseconds::zero());
