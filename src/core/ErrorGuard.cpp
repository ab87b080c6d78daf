/*
 * Runs a handler and turns whatever it throws into one message box, shown after the catch blocks
 * have picked the text; the result tells the caller whether the handler ran to its end.
 */
#include "core/ErrorGuard.h"

#include "platform/Dialogs.h"
#include "platform/Error.h"

#include <exception>

bool runGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    QString text;
    try {
        handler();
        return true;
    } catch (const SonabelError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("An unexpected error occurred.");
    }
    try {
        dialogs.messageBox(text, QStringLiteral("Sonabel"), MsgIcon::Error, MsgButtons::Ok);
    } catch (...) {
        // Showing the error must never take the program down.
    }
    return false;
}
