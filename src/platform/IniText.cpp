/*
 * Splits single lines of INI text into headers, keys and values, and turns raw values into text or
 * numbers. partsOf leaves quotation marks on a value; readValue takes them off and cuts the
 * length, and readInteger parses what readValue gives. The views returned point into the caller's
 * text, so that text must outlive them. needsQuotes asks the same unquoted that reads use, so
 * writing and reading agree on which marks come off.
 */
#include "platform/IniText.h"

#include <cstdint>

namespace {
// The value of an unquoted value: quotation marks matching at both ends removed.
QStringView unquoted(QStringView v) {
    // Without the size test a lone quotation mark would count as both ends.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

bool parseDecimal(QStringView s, int& out) {
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        // Testing after each digit keeps v from overflowing on long input. INT32_MAX + 1 passes
        // here because "-2147483648" has that magnitude before its sign is applied.
        if (v > std::int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    out = int(v);
    return true;
}

bool parseHex(QStringView s, int& out) {
    if (s.isEmpty()) return false;
    std::uint64_t v = 0;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else return false;
        v = v * 16 + d;
        if (v > 0xFFFFFFFFull) return false;
    }
    // The 32 bits are taken as a pattern, so "0xFFFFFFFF" reads as -1.
    out = int(std::uint32_t(v));
    return true;
}
}  // namespace

namespace IniText {

QStringView trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

LineParts partsOf(QStringView raw) {
    LineParts parts;
    qsizetype first = 0;
    while (first < raw.size() && isBlank(raw[first])) ++first;
    if (first == raw.size() || raw[first] == u';') return parts;
    if (raw[first] == u'[') {
        // "[a]b]" names the section "a]b"; with no "]" the search gives -1 and the name runs to
        // the line's end.
        qsizetype close = raw.lastIndexOf(u']');
        if (close < first) close = raw.size();
        parts.kind = LineParts::Header;
        parts.name = trimmed(raw.mid(first + 1, close - first - 1));
        return parts;
    }
    const qsizetype eq = raw.indexOf(u'=', first);
    parts.key = trimmed(eq < 0 ? raw.mid(first) : raw.mid(first, eq - first));
    if (parts.key.isEmpty()) return parts;
    parts.kind = LineParts::Key;
    // A key without "=" reads as empty; the view stays in the line, just after the key.
    parts.value = eq < 0 ? raw.mid(raw.size()) : trimmed(raw.mid(eq + 1));
    return parts;
}

bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && foldUnit(a[i].unicode()) != foldUnit(b[i].unicode())) return false;
    return true;
}

// The marks go before the cut, so they do not use up any of MaxValueLength.
QStringView readValue(QStringView rawValue) { return unquoted(rawValue).left(MaxValueLength); }

bool readInteger(QStringView rawValue, int& out) {
    // Blanks inside quotation marks do not count against a number (" 10 " reads as 10).
    const QStringView v = trimmed(readValue(rawValue));
    // A bare "0x" falls through to parseDecimal, which refuses it at the "x".
    if (v.size() > 2 && v[0] == u'0' && (v[1] == u'x' || v[1] == u'X')) return parseHex(v.mid(2), out);
    return parseDecimal(v, out);
}

bool needsQuotes(QStringView value) {
    return !value.isEmpty() &&
           (isBlank(value.front()) || isBlank(value.back()) || unquoted(value) != value);
}

bool storable(QStringView s) {
    for (QChar c : s)
        if (c == u'\r' || c == u'\n' || c == u'\0') return false;
    return true;
}

}  // namespace IniText
