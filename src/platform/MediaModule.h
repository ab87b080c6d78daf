#pragma once
#include "platform/DeferredPlayerDevice.h"
#include "platform/ProgramModule.h"

// The media module (libsonabel-media.so) holds the GStreamer player device with everything
// it needs: GStreamer, TagLib and the media headers' readers.

/// The module's one entry: makes a GStreamer player device; the caller owns it.
using MakePlayerDeviceFunction = PlayerDevice* (*)(const PlayerDeviceOptions* options);
inline constexpr const char* MakePlayerDeviceSymbol = "sonabel_make_player_device";

/// Makes player devices through the media module found in `folders`, loading it on the first
/// call. Throws SonabelError when the module cannot be loaded.
DeferredPlayerDevice::Factory MediaModuleFactory(QStringList folders = ProgramModuleFolders());
