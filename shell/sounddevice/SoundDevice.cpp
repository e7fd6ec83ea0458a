// The module of the sounds on the device (sounddevice/SoundDevice.h).
#include "sounddevice/SoundDevice.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>
#include <vector>

namespace {

class Player : public QObject {
public:
    Player(QObject* parent, const QStringList& sources, float volume) : QObject(parent) {
        // Without a device each effect would say so on its own; one word
        // from the sound server's client is enough.
        if (QMediaDevices::audioOutputs().isEmpty()) return;
        for (const QString& source : sources) {
            auto* effect = new QSoundEffect(this);
            effect->setSource(QUrl(source));
            effect->setVolume(volume);
            effects_.push_back(effect);
        }
    }

    void play(int sound) {
        if (sound < 0 || std::size_t(sound) >= effects_.size()) return;
        QSoundEffect* effect = effects_[std::size_t(sound)];
        switch (effect->status()) {
        case QSoundEffect::Ready:
            effect->play();
            break;
        case QSoundEffect::Loading:
            // Asked for while the sounds come in: heard once it is ready,
            // the moment after.
            QObject::connect(
                effect, &QSoundEffect::statusChanged, effect,
                [effect] {
                    if (effect->status() == QSoundEffect::Ready) effect->play();
                },
                Qt::SingleShotConnection);
            break;
        default:
            break; // no device for it, or a sound that cannot be read: not heard
        }
    }

private:
    std::vector<QSoundEffect*> effects_;
};

QObject* makePlayer(QObject* parent, const QStringList& sources, float volume) {
    return new Player(parent, sources, volume);
}

void play(QObject& player, int sound) {
    static_cast<Player&>(player).play(sound);
}

constexpr SoundDevice kDevice{kSoundDeviceVersion, makePlayer, play};

} // namespace

extern "C" Q_DECL_EXPORT const SoundDevice* liorkaSoundDevice() {
    return &kDevice;
}
