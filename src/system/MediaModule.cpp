/*
 * Turns the media module's exported maker function into a factory for player devices.
 */
#include "system/MediaModule.h"

#include "system/ProgramModule.h"

#include <memory>

DeferredPlayerDevice::Factory MediaModuleFactory(QStringList folders) {
    // Shared by the copies of the returned factory, so they use one module object, which lives as
    // long as they do.
    auto module = std::make_shared<ProgramModule>(QStringLiteral("media"), std::move(folders));
    return [module](const PlayerDeviceOptions& options) {
        const auto make = reinterpret_cast<MakePlayerDeviceFunction>(
            module->resolve(MakePlayerDeviceSymbol));
        return std::unique_ptr<PlayerDevice>(make(&options));
    };
}
