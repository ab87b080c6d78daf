#pragma once
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a private scratch folder for the files an input becomes, and
// a check that turns a broken promise into a crash libFuzzer records with its input.
namespace Fuzz {

/// The process's own scratch folder (absolute, no trailing "/"), made on first use and removed
/// when the process ends.
const QString& scratchDir();

/// Writes `bytes` to scratchDir()/`name` (replacing it) and returns the path. Aborts when the
/// file cannot be written: that is the harness failing, not the code under test.
QString writeScratch(const QString& name, const QByteArray& bytes);

/// The input as bytes, without copying: only for what does not outlive the call.
inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// What a value written to an INI file reads back as: itself (blanks and quotation marks at its
/// ends are kept by quoting), cut to 2047 characters.
QString readBackOf(const QString& written);

/// Reports `what` (and the two texts when given) and aborts.
[[noreturn]] void fail(const char* what, const QString& got = {}, const QString& expected = {});

}  // namespace Fuzz

#define FUZZ_CHECK(cond, ...)                                      \
    do {                                                          \
        if (!(cond)) ::Fuzz::fail("check failed: " #cond, ##__VA_ARGS__); \
    } while (0)
