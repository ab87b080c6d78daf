#pragma once
#include <QString>
#include <QStringList>

/// Starts `program` with `arguments` and lets it run on its own (it is never waited for, and
/// leaves no zombie behind). Each argument reaches the program as its FileNames::encode bytes,
/// so a path whose name is not UTF-8 arrives as the file system has it, where
/// QProcess::startDetached would hand on U+FFFD's bytes instead. `program` is looked up on
/// PATH when it holds no "/". True when the program was started; false when it could not be
/// (not found, not executable), with the system's reason in `why`.
bool StartDetachedProgram(const QString& program, const QStringList& arguments, QString* why = nullptr);
