#pragma once
#include "platform/Error.h"

#include <QString>

// Runs `f` and returns the message of the SonabelError it throws ("" when none).
template <class F>
QString errorOf(F&& f) {
    try {
        f();
    } catch (const SonabelError& e) {
        return e.message();
    }
    return {};
}
