#pragma once
// The sounds played on the sound device, as a module of its own loaded the
// first time a sound may be heard: Qt Multimedia, the sound server's client
// library and the codecs it brings then cost a start nothing. What is played
// comes in as names of the sounds; the module only plays them.
#include <QStringList>

class QObject;

struct SoundDevice {
    int version;
    // The player of the sounds at these sources (URLs; the game's own sounds
    // are the module's resources, qrc:/sounds/NAME.wav), at this
    // volume, a child of parent. Without a sound device it plays nothing.
    QObject* (*makePlayer)(QObject* parent, const QStringList& sources, float volume);
    // A sound still loading plays once it is loaded.
    void (*play)(QObject& player, int sound);
};

inline constexpr int kSoundDeviceVersion = 1;
inline constexpr const char* kSoundDeviceEntry = "liorkaSoundDevice";
inline constexpr const char* kSoundDeviceName = "liorka-sound";
// The module's entry, extern "C": const SoundDevice* liorkaSoundDevice();
using SoundDeviceEntry = const SoundDevice* (*)();
