#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// A private-profile (INI) file held in memory: the engine behind .Play files and cdplayer.ini.
//
// Reading follows the old profile functions:
//  - a line "[name]" opens a section; "key=value" sets a key; a line starting with ";" is a
//    comment; blanks around section names, keys and values are dropped, and one pair of
//    matching quotation marks ('...' or "...") around a value is removed;
//  - sections and keys are matched without regard to case; the first match wins (a later
//    duplicate section or key is kept in the file but never read);
//  - values are read up to MaxValueLength characters;
//  - a missing or unreadable file reads as empty.
// Writing changes only the lines it must: a written key replaces its own line, a new key goes
// after the last key of its section, a new section goes at the end of the file, and every other
// line (blank lines and comments included) stays as it was. save() writes CR LF line ends.
// Text is UTF-8; a file that is not valid UTF-8 is read as Windows-1252 (and saved as UTF-8).
// Every operation is linear in the size of the file: sections and keys are indexed.
class IniFile {
public:
    static constexpr int MaxValueLength = 2047;

    /// Reads `path` at once; never throws.
    explicit IniFile(const QString& path);

    const QString& fileName() const { return path_; }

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

    /// Sets section/key. Throws SonabelError when the section, key or value cannot be stored in
    /// a line (a CR, LF or NUL anywhere; "]" in a section name; "=" in a key, or an empty key).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    /// Removes every section of that name with all its lines.
    void eraseSection(const QString& section);

    /// The whole file as it would be saved (UTF-8, CR LF after every line).
    QByteArray toBytes() const;
    /// Writes the whole file atomically: the old file stays whole when anything fails.
    /// Throws SonabelError naming the file.
    void save() const;

    /// Decodes file bytes: UTF-8 (a leading byte-order mark dropped) or, when they are not valid
    /// UTF-8, Windows-1252.
    static QString decode(const QByteArray& bytes);

private:
    struct Line {
        QString text;   // the line as it is saved
        QString key;    // the key as spelled in the file; empty for other lines
        QString value;  // the value as read (trimmed, unquoted); only for key lines
    };
    struct Section {
        QString header;           // the "[...]" line as it is saved
        QString name;             // as spelled in the file
        std::vector<Line> lines;  // the lines after the header, up to the next section
        QHash<QString, int> keyIndex;  // folded key -> first line holding it
        int lastKeyLine = -1;          // where a new key is inserted after
    };

    void parse(const QString& text);
    void rebuildSectionIndex();
    const Line* findLine(const QString& section, const QString& key) const;
    static QString fold(const QString& s) { return s.toCaseFolded(); }
    static Line parseLine(const QString& raw);
    static QString trimmed(QStringView s);

    QString path_;
    std::vector<Line> preamble_;    // lines before the first section: kept, never read
    std::vector<Section> sections_;
    QHash<QString, int> sectionIndex_;  // folded name -> first section of that name
};
