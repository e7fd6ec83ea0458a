#pragma once
// Short sounds for the ear and the eye: a card drawn, a card laid, the
// computer's card, a refused lay, the person's turn, a round and a game won
// or lost. Whether they sound is the person's choice (a menu item, kept in
// the user's settings beside the movements' switch, never in pl.dat; on
// unless turned off); LIORKA_SOUND=0 or 1 decides alone, for tests, and a
// program on the offscreen platform is silent without it.
//
// The sounds are the game's own (scripts/make_sounds.py), played through Qt
// Multimedia in a module of its own (sounddevice/SoundDevice.h), loaded once
// the window has painted and a game is under way: no sound can be heard
// before a deal, and a start that brings none costs nothing of it. Nothing
// waits for them: no sound device at all is a sound not heard, and the game
// goes on the same.
#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
struct SoundDevice;
struct Table;

enum class Sound : std::uint8_t {
    Draw,
    Lay,
    ComputerCard,
    Refusal,
    YourTurn,
    RoundWon,
    RoundLost,
    GameWon,
    GameLost,
};
inline constexpr std::size_t kSoundCount = 9;

// What the table shows of the moves, for telling one render from the next.
struct SoundSight {
    bool active = false;
    int playerCount = 0;
    int computerCount = 0;
    int topCard = 0;
    bool playersTurn = false;
    int playerGames = 0;
    int computerGames = 0;
    std::uint64_t deal = 0;
};
SoundSight soundSight(const Table& t);
// The sounds that the change from `before` to `after` calls for, in order.
std::vector<Sound> soundsBetween(const SoundSight& before, const SoundSight& after);

class GameSounds : public QObject {
    Q_OBJECT
public:
    explicit GameSounds(QObject* parent = nullptr);
    ~GameSounds() override;

    bool enabled() const;
    bool forcedByEnvironment() const { return forced_ >= 0; }
    bool chosen() const { return chosen_; }
    void setChosen(bool chosen); // stored at once

    // "Ήχοι", checkable, put into the menu before `before`.
    QAction* addMenuItem(QMenu& menu, QAction* before);

    // The window has painted its first picture: from now on the sounds may
    // load, as soon as a game is under way.
    void windowPainted(const Table& t);
    // After each render: the sounds of what happened since the last one.
    void afterRender(const Table& t);
    // Whether the sounds' module is in the program.
    bool loaded() const { return device_ != nullptr; }
    // Whether cards are travelling: the module, a few milliseconds of
    // loading, waits for them to land (tableStill) rather than hold up a
    // frame of the deal. A sound wanted before then loads it at once.
    void setCardsMoving(std::function<bool()> moving) { cardsMoving_ = std::move(moving); }
    void tableStill();
    // A lay refused in silence.
    void refused() { play(Sound::Refusal); }

    // Instead of the sound device, for tests: each sound as it would play.
    void setPlayer(std::function<void(Sound)> player) { player_ = std::move(player); }

private:
    void loadWhenWanted(const Table& t);
    void loadWhenStill();
    void load();
    void play(Sound sound);
    void playOnDevice(Sound sound);

    int forced_ = -1; // 0 off, 1 on, -1 not forced
    bool chosen_ = true;
    SoundSight seen_;
    std::function<void(Sound)> player_;
    std::function<bool()> cardsMoving_;
    bool painted_ = false;
    bool gameSeen_ = false;
    const SoundDevice* device_ = nullptr;
    QObject* sounds_ = nullptr; // the module's player, a child of this
};
