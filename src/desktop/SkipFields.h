#pragma once
#include <QString>

/// Drops the first `count` fields of `text`, fields being separated by `delimiter`.
/// Each of the `count` steps looks for the first delimiter in what is left: when there is none
/// the result is empty and the steps stop; otherwise what is left becomes the part after the
/// delimiter (keepDelimiter false) or the part that begins with it (keepDelimiter true; later
/// steps then find that same leading delimiter again). An empty delimiter is never found.
/// With "." and 3: "1.0.0.15" → "15", "2.3" → "", "1.0.0.15.7" → "15.7".
QString SkipFields(const QString& text, const QString& delimiter, int count, bool keepDelimiter);
