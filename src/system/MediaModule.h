#pragma once
#include "platform/MediaModuleEntry.h"
#include "system/DeferredPlayerDevice.h"
#include "system/ProgramModule.h"

// The media module (libsonabel-media.so) holds the GStreamer player device with everything
// it needs: GStreamer, TagLib and the media headers' readers.

/// Makes player devices through the media module found in `folders`, loading it on the first
/// call. Throws SonabelError when the module cannot be loaded.
DeferredPlayerDevice::Factory MediaModuleFactory(QStringList folders = ProgramModuleFolders());
