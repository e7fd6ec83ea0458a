// Any bytes at all may sit in pl.dat. Reading them must end, stay within the
// input's size, and give settings that write out and read back unchanged.
#include "storage/SettingsCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const SettingsContents read = decodeSettings(bytes);
    if (read.Roster.size() > std::size_t(kRosterCapacity)) std::abort();
    if (read.BackStyle && (*read.BackStyle < 1 || *read.BackStyle > kBackDesigns)) std::abort();

    SettingsToWrite settings;
    settings.BackStyle = read.BackStyle.value_or(2);
    settings.TableColor = read.TableColor.value_or(kGreen);
    settings.Roster = read.Roster;
    // Every name that can be read can be written back.
    const auto written = encodeSettings(settings);
    if (!written) std::abort();

    const SettingsContents again = decodeSettings(*written);
    if (again.damaged || again.BackStyle != settings.BackStyle ||
        again.TableColor != settings.TableColor || again.Roster != read.Roster)
        std::abort();
    if (encodeSettings(settings) != written) std::abort();
    return 0;
}
