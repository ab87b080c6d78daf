#pragma once
#include <QChar>
#include <QStringView>

// The line rules of private-profile (INI) text, in one place: IniFile reads and writes by them,
// and so do the one-pass readers and writers of files too large for IniFile's index (the .Play
// file of a long play list).
//  - lines end at LF; one CR before it is dropped;
//  - a line whose first non-blank character is "[" opens a section: its name runs to the last
//    "]" of the line (or to the end), blanks around it dropped;
//  - a line whose first non-blank character is ";" is a comment; so is a blank line;
//  - any other line is "key=value" (no "=": an empty value), blanks around key and value
//    dropped; a line whose key is empty is kept but holds no key;
//  - names and keys are matched without regard to case, one UTF-16 unit at a time;
//  - a value is read without one pair of matching quotation marks around it, up to
//    MaxValueLength characters.
namespace IniText {

constexpr int MaxValueLength = 2047;

struct LineParts {
    enum Kind { Other, Header, Key };
    Kind kind = Other;   // Other: a blank line, a comment, a line with an empty key
    QStringView name;    // Header: the section's name, trimmed
    QStringView key;     // Key: trimmed, never empty
    QStringView value;   // Key: trimmed, quotation marks still on
};

/// What one line (without its line end) is.
LineParts partsOf(QStringView line);

/// Calls visit(line) for every line of `text`, without its line end: views of the decoded text,
/// or of UTF-8 bytes (whose line ends, blanks and marks are the same single bytes).
template <class View, class Visit>
void forEachLineOf(View text, Visit&& visit) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = n;
        qsizetype lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        visit(text.sliced(start, lineEnd - start));
        start = end + 1;
    }
}
template <class Visit>
void forEachLine(QStringView text, Visit&& visit) { forEachLineOf(text, visit); }

inline bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
QStringView trimmed(QStringView s);

/// Case folding of one UTF-16 unit, with a quick path for ASCII.
inline char16_t foldUnit(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}
/// Whether two section names or keys match.
bool sameName(QStringView a, QStringView b);

/// A value as a read returns it: one pair of matching quotation marks removed, cut to
/// MaxValueLength.
QStringView readValue(QStringView rawValue);
/// The value as a number: decimal, or hexadecimal after "0x"/"0X" (up to 8 digits, a 32-bit
/// pattern); false for an empty or unreadable value or one beyond the 32-bit range.
bool readInteger(QStringView rawValue, int& out);

/// Whether a value must be written inside double quotes to read back exactly (blanks at either
/// end, or quotation marks a read would take off).
bool needsQuotes(QStringView value);
/// Whether a text can stand in one line (no CR, LF or NUL).
bool storable(QStringView s);

}  // namespace IniText
