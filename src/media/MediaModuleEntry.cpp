// The entry of libsonabel-media.so.
#include "media/GstPlayerDevice.h"
#include "platform/MediaModuleEntry.h"

// Builds a GstPlayerDevice on the heap from `options`, which must not be null, and returns it.
extern "C" Q_DECL_EXPORT PlayerDevice* sonabel_make_player_device(
    const PlayerDeviceOptions* options) {
    static_assert(std::is_same_v<decltype(&sonabel_make_player_device), MakePlayerDeviceFunction>);
    return new GstPlayerDevice(*options);
}
