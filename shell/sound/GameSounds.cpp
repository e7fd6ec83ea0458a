/*
 * Compares a snapshot of the table after each render with the one before and plays the sounds the
 * difference calls for. The sound module loads late: once painted_ and gameSeen_ both hold, a
 * queued loadWhenStill loads it, or leaves it to tableStill if cards are moving. Every route to
 * the module goes through load(), which checks the conditions again, so repeated requests do no
 * harm.
 */
#include "sound/GameSounds.h"

#include "common/ProgramModule.h"
#include "sounddevice/SoundDevice.h"
#include "table/CardSets.h"
#include "table/Table.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <array>

namespace {

const char* const kKey = "sounds";

QSettings userSettings() {
    // QSettings cannot be copied, so it is built in the return statement itself, not in a named
    // local.
    return QSettings(QStringLiteral("liorka"), QStringLiteral("liorka"));
}

const char* fileOf(Sound sound) {
    // Indexed by the enum's value, so the order must follow Sound; load() builds its list in the
    // same order, and the device picks an effect by that number.
    static constexpr std::array<const char*, kSoundCount> files{
        "draw",      "lay",        "computer", "refusal",  "turn",
        "round-won", "round-lost", "game-won", "game-lost"};
    return files[std::size_t(sound)];
}

} // namespace

SoundSight soundSight(const Table& t) {
    return SoundSight{t.GameActive,  t.PlayerCount, t.ComputerCount, t.TopCard,
                      t.PlayersTurn, t.PlayerGames, t.ComputerGames, dealtFaces(t)};
}

std::vector<Sound> soundsBetween(const SoundSight& before, const SoundSight& after) {
    std::vector<Sound> sounds;
    // The end of a game returns early, so the last card's own sound and the round's are left out.
    if (before.active && !after.active) {
        // A game stopped by the person is won by nobody.
        if (after.playerGames > before.playerGames) sounds.push_back(Sound::GameWon);
        if (after.computerGames > before.computerGames) sounds.push_back(Sound::GameLost);
        return sounds;
    }
    // A game's start or a new deal changes the counts without a move, so it is silent.
    if (!after.active || !before.active || after.deal != before.deal) return sounds;
    const bool topMoved = after.topCard != before.topCard;
    // Cards that reach the person in the computer's turn make no Draw, and several drawn at once
    // make one.
    if (after.playerCount > before.playerCount && before.playersTurn) sounds.push_back(Sound::Draw);
    if (topMoved && after.playerCount < before.playerCount) sounds.push_back(Sound::Lay);
    if (topMoved && after.computerCount < before.computerCount)
        sounds.push_back(Sound::ComputerCard);
    // A round's end takes the place of YourTurn. The person's last card going from 1 to 0 with a
    // new top card gives Lay, then RoundWon.
    if (after.playerCount == 0 && before.playerCount > 0) {
        sounds.push_back(Sound::RoundWon);
    } else if (after.computerCount == 0 && before.computerCount > 0) {
        sounds.push_back(Sound::RoundLost);
    } else if (after.playersTurn && !before.playersTurn) {
        sounds.push_back(Sound::YourTurn);
    }
    return sounds;
}

GameSounds::GameSounds(QObject* parent) : QObject(parent) {
    const QByteArray forced = qgetenv("LIORKA_SOUND");
    if (forced == "0" || forced == "1")
        forced_ = forced == "1";
    else if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        forced_ = 0;
    // Read even when forced_ decides, as the menu item shows the stored choice.
    chosen_ = userSettings().value(QLatin1String(kKey), true).toBool();
}

GameSounds::~GameSounds() = default;

bool GameSounds::enabled() const {
    return forced_ >= 0 ? forced_ == 1 : chosen_;
}

void GameSounds::setChosen(bool chosen) {
    chosen_ = chosen;
    userSettings().setValue(QLatin1String(kKey), chosen);
    load();
}

void GameSounds::windowPainted(const Table& t) {
    painted_ = true;
    loadWhenWanted(t);
}

void GameSounds::loadWhenWanted(const Table& t) {
    gameSeen_ = gameSeen_ || t.GameActive;
    // After the render that dealt: its picture first.
    if (painted_ && gameSeen_ && !device_) QTimer::singleShot(0, this, &GameSounds::loadWhenStill);
}

void GameSounds::tableStill() {
    if (painted_ && gameSeen_ && !device_) loadWhenStill();
}

void GameSounds::loadWhenStill() {
    if (cardsMoving_ && cardsMoving_()) return;
    load();
}

void GameSounds::load() {
    if (device_ || player_ || !enabled() || !painted_ || !gameSeen_) return;
    const auto entry =
        reinterpret_cast<SoundDeviceEntry>(programModuleEntry(kSoundDeviceName, kSoundDeviceEntry));
    // On failure device_ stays null, so a later render tries again.
    const SoundDevice* device = entry ? entry() : nullptr;
    // Without the module the game goes on in silence.
    if (!device || device->version != kSoundDeviceVersion) return;
    QStringList sources;
    for (std::size_t i = 0; i < kSoundCount; ++i)
        sources << QStringLiteral("qrc:/sounds/%1.wav").arg(QLatin1String(fileOf(Sound(i))));
    sounds_ = device->makePlayer(this, sources, 0.6f);
    device_ = device;
}

QAction* GameSounds::addMenuItem(QMenu& menu, QAction* before) {
    auto* item = new QAction(QStringLiteral("Ήχοι"), &menu);
    item->setCheckable(true);
    // Set before the connection, so that building the menu does not write the setting.
    item->setChecked(chosen_);
    connect(item, &QAction::toggled, this, &GameSounds::setChosen);
    menu.insertAction(before, item);
    return item;
}

void GameSounds::afterRender(const Table& t) {
    loadWhenWanted(t);
    const SoundSight now = soundSight(t);
    // The first render is compared with a default SoundSight, which is inactive, so it plays
    // nothing.
    const SoundSight before = std::exchange(seen_, now);
    for (Sound sound : soundsBetween(before, now))
        play(sound);
}

void GameSounds::play(Sound sound) {
    if (player_) {
        player_(sound);
        return;
    }
    if (enabled()) playOnDevice(sound);
}

void GameSounds::playOnDevice(Sound sound) {
    // Loads without asking cardsMoving_, since a sound is wanted now.
    load();
    if (device_) device_->play(*sounds_, int(sound));
}
