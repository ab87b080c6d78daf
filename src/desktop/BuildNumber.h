#pragma once
#include <QString>

/// The integer of a whole decimal number: an optional sign and the digits 0-9, nothing before
/// or after (no spaces, no line end), within the signed 32-bit range.
/// Throws SonabelError "'<text>' is not a valid integer value" otherwise; control characters
/// of the text are shown escaped (\r, \n) and a long text is cut, so the message stays readable.
int WholeNumberOf(const QString& text);

/// The build number of a version text: the part after its third "." (SkipFields), converted
/// by WholeNumberOf. "1.0.0.15" → 15; "2.0" and "1.0.0.16\r\n" throw.
int BuildNumberOf(const QString& version);
