/*
 * Reads the build number out of a version text: BuildNumberOf skips three dotted fields and
 * WholeNumberOf converts the rest strictly, quoting the text in its error when it does not fit.
 */
#include "desktop/BuildNumber.h"

#include "desktop/SkipFields.h"
#include "platform/Error.h"

#include <limits>

namespace {
// The text as the message quotes it: control characters visible, at most 40 characters.
QString quotedForMessage(const QString& text) {
    constexpr int kMaxShown = 40;
    QString shown;
    for (const QChar c : text.left(kMaxShown)) {
        if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n";
        else if (c == '\t') shown += "\\t";
        else if (c.category() == QChar::Other_Control) shown += QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else shown += c;
    }
    if (text.size() > kMaxShown) shown += "...";
    return shown;
}
}  // namespace

int WholeNumberOf(const QString& text) {
    const auto fail = [&] {
        return SonabelError(QString("'%1' is not a valid integer value").arg(quotedForMessage(text)));
    };
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Catches both an empty text and a lone sign.
    if (i == text.size()) throw fail();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < '0' || c > '9') throw fail();
        value = value * 10 + (c.unicode() - '0');
        // The sign is applied later, so 2147483648 must pass here for "-2147483648" to be
        // accepted; the check after the loop rejects it when positive. Testing at each digit also
        // keeps a long text from overflowing the 64-bit value.
        if (value > qint64(std::numeric_limits<int>::max()) + 1) throw fail();
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) throw fail();
    return int(value);
}

int BuildNumberOf(const QString& version) { return WholeNumberOf(SkipFields(version, ".", 3, false)); }
