#pragma once
#include "platform/PlayerDevice.h"
#include "platform/PlayerDeviceOptions.h"

// The one entry of the media module (libsonabel-media.so), as the module defines it
// (media/MediaModuleEntry.cpp) and the program looks it up (system/MediaModule): the two
// sides meet here, below both.

/// Makes a GStreamer player device; the caller owns it.
using MakePlayerDeviceFunction = PlayerDevice* (*)(const PlayerDeviceOptions* options);
inline constexpr const char* MakePlayerDeviceSymbol = "sonabel_make_player_device";
