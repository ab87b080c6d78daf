#pragma once
#include "platform/IniText.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace IniDetail {
// A text compared and hashed without regard to case (one UTF-16 unit at a time); it points into
// a string the IniFile keeps alive (the text read, a written line, a section's name), so the
// index allocates nothing per line. Those strings are never changed in place, only replaced.
// The folded hash is computed once, so growing a table and rejecting a probe are cheap.
struct NoCase {
    const QChar* data;
    qsizetype size;
    size_t folded;  // hash of the case-folded text, without the table's seed
    NoCase(QStringView s);
    NoCase(QStringView s, size_t foldedHash) : data(s.data()), size(s.size()), folded(foldedHash) {}
};
bool operator==(const NoCase& a, const NoCase& b);
size_t qHash(const NoCase& k, size_t seed);
}  // namespace IniDetail

// A private-profile (INI) file held in memory: the engine behind .Play files and cdplayer.ini.
//
// Reading follows the rules of private-profile files, as IniText keeps them:
//  - a line "[name]" opens a section; "key=value" sets a key; a line starting with ";" is a
//    comment; blanks around section names, keys and values are dropped, and one pair of
//    matching quotation marks ('...' or "...") around a value is removed;
//  - sections and keys are matched without regard to case; the first match wins (a later
//    duplicate section or key is kept in the file but never read);
//  - values are read up to MaxValueLength characters;
//  - a missing file reads as empty; so does one that exists but cannot be read (a folder, a
//    device, no permission, an input/output error), and readError() then says why. Such a
//    file is never replaced: save() refuses, since what it holds is not known.
// Writing changes only the lines it must: a written key replaces its own line, a new key goes
// after the last key of its section, a new section goes at the end of the file, and every other
// line (blank lines and comments included) stays as it was. save() writes CR LF line ends.
// Text is UTF-8; a file that is not valid UTF-8 is read as Windows-1252 (and saved as UTF-8).
// Every operation is linear in the size of the file: sections and keys are indexed.
class IniFile {
public:
    static constexpr int MaxValueLength = IniText::MaxValueLength;

    /// Reads `path` at once; never throws.
    explicit IniFile(const QString& path);

    const QString& fileName() const { return path_; }
    /// Why the file that exists at the path could not be read; empty when it was read or is
    /// missing.
    const QString& readError() const { return readError_; }

    /// The value of section/key, or `def` when the section or key is missing.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    /// Decimal, or hexadecimal after "0x"/"0X" (up to 8 digits, taken as a 32-bit pattern);
    /// `def` for a missing, empty or unreadable value or one beyond the 32-bit range.
    int readInteger(const QString& section, const QString& key, int def) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    /// Section names in file order (first spelling of each, duplicates once).
    QStringList sections() const;
    /// Keys of a section in file order (first spelling of each); empty when missing.
    QStringList keys(const QString& section) const;
    /// Calls `visit` with the key of every key line of a section, in file order, repeated keys
    /// as often as they occur; copies nothing (for scans of sections of many keys).
    void forEachKeyLine(const QString& section, const std::function<void(QStringView key)>& visit) const;

    /// Sets section/key. A value with blanks at either end, or one that a read would take out
    /// of its quotation marks, is written inside double quotes: every value reads back exactly.
    /// Throws SonabelError when the section, key or value cannot be stored in
    /// a line (a CR, LF or NUL anywhere; "]" in a section name; "=" in a key, or an empty key).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    /// Removes every section of that name with all its lines.
    void eraseSection(const QString& section);

    /// The whole file as it would be saved (UTF-8, CR LF after every line).
    QByteArray toBytes() const;
    /// Writes the whole file atomically: the old file stays whole when anything fails.
    /// Throws SonabelError naming the file, also when the file could not be read (readError()).
    void save() const;

    /// The text of the file at `path` (decoded), for the one-pass readers of large files; the
    /// result is why a file that exists could not be read (then `text` is empty), or empty.
    static QString readText(const QString& path, QString& text);
    /// The same for the file's bytes, not decoded.
    static QString readBytes(const QString& path, QByteArray& bytes);
    /// Writes `bytes` over the file at `path` atomically, as save() does; refuses with the same
    /// message when `readError` is set (the file could not be read, so it is left as it is).
    static void saveBytes(const QString& path, const QByteArray& bytes, const QString& readError);
    /// The same for a file written in pieces: `produce` is handed a function that writes bytes
    /// (throwing SonabelError when a write fails); the new file replaces the old one only when
    /// `produce` returned and every write went through.
    using ByteWriter = std::function<void(QByteArrayView)>;
    static void saveStreamed(const QString& path, const QString& readError,
                             const std::function<void(const ByteWriter& write)>& produce);

    /// Decodes file bytes: UTF-8 (a leading byte-order mark dropped) or, when they are not valid
    /// UTF-8, Windows-1252.
    static QString decode(const QByteArray& bytes);

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;

private:
    using NoCase = IniDetail::NoCase;
    // One line: a range of the text read (source_) or of the text written (arena_).
    struct Line {
        const QChar* data = nullptr;
        qsizetype length = 0;
        int keyFrom = 0, keyLength = 0;      // keyLength 0: a blank line, comment or header
        int valueFrom = 0, valueLength = 0;  // trimmed, quotation marks still on
    };
    struct Section {
        Line header;
        QString name;                 // as spelled in the file, trimmed
        std::vector<Line> lines;      // the lines after the header, up to the next section
        QHash<NoCase, int> keyIndex;  // key -> first line holding it
        int lastKeyLine = -1;         // a new key goes after this line
    };
    // Storage for written lines: blocks that never move, so lines and index keys can point
    // into them, and a save of thousands of keys allocates a few blocks instead of a string each.
    class Arena {
    public:
        /// Stores a, sep (left out when null), b, c and d one after the other; returns where
        /// they lie.
        QStringView store(QStringView a, QChar sep, QStringView b, QStringView c = {},
                          QStringView d = {});

    private:
        std::vector<std::unique_ptr<QChar[]>> blocks_;
        qsizetype used_ = 0, capacity_ = 0;
    };

    static QStringView text(const Line& line) { return {line.data, line.length}; }
    static QStringView key(const Line& line) { return text(line).mid(line.keyFrom, line.keyLength); }
    static QStringView rawValue(const Line& line) {
        return text(line).mid(line.valueFrom, line.valueLength);
    }
    /// A key line "key=value" stored in the arena.
    Line keyLine(QStringView key, QStringView value);
    void parse();
    void rebuildSectionIndex();
    const Line* findLine(QStringView section, QStringView key) const;

    QString path_;
    QString readError_;
    QString source_;                 // the text read; read lines point into it
    Arena arena_;
    std::vector<Line> preamble_;     // lines before the first section: kept, never read
    std::vector<Section> sections_;
    QHash<NoCase, int> sectionIndex_;  // name -> first section of that name
    // Lines of each erased section, by folded name: a section is mostly erased to be written
    // again whole, so the new one is given room for as many lines at once.
    QHash<QString, qsizetype> erasedSizes_;
};
