/*
 * Cuts a shrinking copy of the text at each delimiter in turn; a count of zero or less returns it
 * whole.
 */
#include "desktop/SkipFields.h"

QString SkipFields(const QString& text, const QString& delimiter, int count, bool keepDelimiter) {
    QString rest = text;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = delimiter.isEmpty() ? -1 : rest.indexOf(delimiter);
        if (at < 0) return QString();
        rest = keepDelimiter ? rest.mid(at) : rest.mid(at + delimiter.size());
    }
    return rest;
}
