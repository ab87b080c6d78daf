#pragma once
#include <QString>
#include <stdexcept>

// The one exception type of the program: a failure that carries the text shown to the user.
// Handlers let it escape; the error guard (core/ErrorGuard.h) shows the text and goes on.
class SonabelError : public std::runtime_error {
public:
    explicit SonabelError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
