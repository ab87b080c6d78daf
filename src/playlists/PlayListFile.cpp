#include "playlists/PlayListFile.h"

#include "platform/Error.h"
#include "platform/FileExistence.h"
#include "platform/FileNames.h"
#include "platform/IniFile.h"
#include "platform/IniText.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace {
const QString MainSection = QStringLiteral("Main");
const QString ItemsSection = QStringLiteral("Items");
const QString TimeSection = QStringLiteral("Time");
const QString DescrSection = QStringLiteral("Descr");

bool holdsLineBreak(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; });
}

// A text fit for one line of a message: line breaks and NULs shown as blanks.
QString oneLine(QString s) {
    for (QChar& c : s)
        if (c == u'\r' || c == u'\n' || c == u'\0') c = u' ';
    return s;
}

void checkStorable(const QString& path, const QString& title,
                   const std::vector<PlayListEntry>& entries) {
    const QString file = QDir::toNativeSeparators(path);
    if (holdsLineBreak(title))
        throw SonabelError(QString("The play list was not saved to %1: its title \"%2\" holds a "
                                   "line break.").arg(file, oneLine(title)));
    for (size_t n = 0; n < entries.size(); ++n) {
        const PlayListEntry& e = entries[n];
        // UTF-8 text cannot hold a name's bytes that are not UTF-8: such a path would be
        // stored as another, naming no file.
        if (FileNames::holdsRawBytes(e.Path) || FileNames::holdsRawBytes(e.Description))
            throw SonabelError(QString("The play list was not saved to %1: the %2 of entry %3 "
                                       "(\"%4\") holds bytes that are not UTF-8 text, which a "
                                       "play list cannot store.")
                                   .arg(file, FileNames::holdsRawBytes(e.Path) ? "path" : "description")
                                   .arg(n + 1)
                                   .arg(FileNames::escaped(oneLine(e.Description))));
        const bool badPath = holdsLineBreak(e.Path);
        if (!badPath && !holdsLineBreak(e.Description)) continue;
        throw SonabelError(QString("The play list was not saved to %1: the %2 of entry %3 "
                                   "(\"%4\") holds a line break or NUL character, which a play "
                                   "list cannot store.")
                               .arg(file, badPath ? "path" : "description")
                               .arg(n + 1)
                               .arg(oneLine(e.Description)));
    }
}
// The highest entry key below `count` in any of the three entry sections, or -1. Only keys
// spelled as the reader asks for them count: decimal digits without a sign or leading zero.
int highestEntryKey(const IniFile& ini, int count) {
    int highest = -1;
    for (const QString& section : {ItemsSection, TimeSection, DescrSection}) {
        ini.forEachKeyLine(section, [&](QStringView key) {
            if (key.isEmpty() || key.size() > 10 || (key.size() > 1 && key.front() == u'0'))
                return;
            qint64 n = 0;
            bool digits = true;
            for (QChar c : key) {
                digits = digits && c >= u'0' && c <= u'9';
                n = n * 10 + (c.unicode() - u'0');
            }
            if (digits && n < count && n > highest) highest = int(n);
        });
    }
    return highest;
}

// The sections a .Play reader and writer know, by the part they play.
enum class Part { Other, Main, Items, Time, Descr };

Part partOf(QStringView name) {
    if (IniText::sameName(name, MainSection)) return Part::Main;
    if (IniText::sameName(name, ItemsSection)) return Part::Items;
    if (IniText::sameName(name, TimeSection)) return Part::Time;
    if (IniText::sameName(name, DescrSection)) return Part::Descr;
    return Part::Other;
}

int entrySlot(Part part) { return part == Part::Items ? 0 : part == Part::Time ? 1 : 2; }

// The entry number a key names, as the reader asks for keys: decimal digits without a sign or
// leading zero, below MaxPlayListEntries; -1 for any other key.
int entryNumberOf(QStringView key) {
    if (key.isEmpty() || key.size() > 9 || (key.size() > 1 && key.front() == u'0')) return -1;
    int n = 0;
    for (QChar c : key) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n < MaxPlayListEntries ? n : -1;
}

// What one pass over a .Play text finds, as views into the text: the values an IniFile of it
// would read (the first section of each name, the first line of each key).
struct PlayListLines {
    QStringView title, count;
    bool hasTitle = false, hasCount = false;
    struct Value {
        int entry;
        QStringView raw;
    };
    std::vector<Value> values[3];  // Items, Time, Descr: entry keys in file order, repeats kept
};

PlayListLines scan(QStringView text) {
    PlayListLines found;
    bool seen[5] = {};
    Part current = Part::Other;
    IniText::forEachLine(text, [&](QStringView line) {
        const IniText::LineParts parts = IniText::partsOf(line);
        if (parts.kind == IniText::LineParts::Header) {
            const Part part = partOf(parts.name);
            bool& before = seen[int(part)];
            current = before ? Part::Other : part;  // a repeated section is never read
            before = true;
            return;
        }
        if (parts.kind != IniText::LineParts::Key || current == Part::Other) return;
        if (current == Part::Main) {
            if (!found.hasTitle && IniText::sameName(parts.key, u"Title")) {
                found.title = parts.value;
                found.hasTitle = true;
            } else if (!found.hasCount && IniText::sameName(parts.key, u"Count")) {
                found.count = parts.value;
                found.hasCount = true;
            }
            return;
        }
        const int n = entryNumberOf(parts.key);
        if (n >= 0) found.values[entrySlot(current)].push_back({n, parts.value});
    });
    return found;
}

// The list a scan describes: Count's rules, the first of repeated keys, the defaults.
std::vector<PlayListEntry> entriesOf(const PlayListLines& found) {
    int stated = 0;
    if (found.hasCount && !IniText::readInteger(found.count, stated)) stated = 0;
    stated = std::min(stated, MaxPlayListEntries);
    // Entries after the highest key present would all be empty, so the list ends there.
    int count = 0;
    for (const auto& values : found.values)
        for (const PlayListLines::Value& v : values)
            if (v.entry < stated) count = std::max(count, v.entry + 1);
    std::vector<PlayListEntry> entries(static_cast<size_t>(count));
    std::vector<bool> taken(static_cast<size_t>(count));
    const auto eachFirst = [&](int slot, auto&& use) {
        std::fill(taken.begin(), taken.end(), false);
        for (const PlayListLines::Value& v : found.values[slot]) {
            if (v.entry >= count || taken[size_t(v.entry)]) continue;
            taken[size_t(v.entry)] = true;
            use(entries[size_t(v.entry)], v.raw);
        }
    };
    eachFirst(0, [](PlayListEntry& e, QStringView raw) { e.Path = IniText::readValue(raw).toString(); });
    eachFirst(1, [](PlayListEntry& e, QStringView raw) {
        if (!IniText::readInteger(raw, e.LengthMs)) e.LengthMs = 0;
    });
    // A description equal to the path shares its text: one copy in memory, not two.
    std::vector<bool> described(static_cast<size_t>(count));
    eachFirst(2, [&](PlayListEntry& e, QStringView raw) {
        const QStringView d = IniText::readValue(raw);
        e.Description = d == e.Path ? e.Path : d.toString();
        described[size_t(&e - entries.data())] = true;
    });
    for (size_t n = 0; n < entries.size(); ++n)
        if (!described[n]) entries[n].Description = entries[n].Path;
    return entries;
}

// Room for a whole .Play file's bytes, filled front to back.
class ByteSink {
public:
    /// Hands the bytes to `write` a block at a time, so that a long list needs no buffer of
    /// its whole size.
    explicit ByteSink(const IniFile::ByteWriter& write) : write_(write), bytes_(BlockSize, Qt::Uninitialized) {}
    void text(QStringView s) {
        reserve(utf8_.requiredSpace(s.size()));
        used_ = utf8_.appendToBuffer(bytes_.data() + used_, s) - bytes_.data();
    }
    void ascii(std::string_view s) {
        reserve(qsizetype(s.size()));
        std::copy(s.begin(), s.end(), bytes_.data() + used_);
        used_ += qsizetype(s.size());
    }
    void number(qint64 n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        ascii({digits, size_t(end - digits)});
    }
    void lineEnd() { ascii("\r\n"); }
    /// Bytes that are UTF-8 already.
    void bytes(QByteArrayView b) { ascii({b.data(), size_t(b.size())}); }
    /// A key line as IniFile writes it: the value in double quotes where a read would
    /// otherwise change it.
    template <class Key>
    void keyLine(Key key, QStringView value) {
        put(key);
        ascii("=");
        const bool quote = IniText::needsQuotes(value);
        if (quote) ascii("\"");
        text(value);
        if (quote) ascii("\"");
        lineEnd();
    }
    /// Writes what is left.
    void finish() {
        if (used_ > 0) write_(QByteArrayView(bytes_.constData(), used_));
        used_ = 0;
    }

private:
    static constexpr qsizetype BlockSize = 1 << 20;
    void put(QStringView key) { text(key); }
    void put(qint64 key) { number(key); }
    void reserve(qsizetype n) {
        if (bytes_.size() - used_ >= n) return;
        finish();
        if (bytes_.size() < n) bytes_.resize(n);  // a line longer than a block
    }
    const IniFile::ByteWriter& write_;
    QByteArray bytes_;
    qsizetype used_ = 0;
    QStringEncoder utf8_{QStringConverter::Utf8};
};

// The lines of the file's first [Main] section, with Title and Count set as IniFile's
// writeString sets them: a key the section holds keeps its line and its spelling; a missing
// one goes after the section's last key.
void writeMain(ByteSink& out, QStringView header, const std::vector<QString>& lines,
               const QString& title, qint64 count) {
    int titleLine = -1, countLine = -1, lastKey = -1;
    for (int i = 0; i < int(lines.size()); ++i) {
        const IniText::LineParts parts = IniText::partsOf(lines[size_t(i)]);
        if (parts.kind != IniText::LineParts::Key) continue;
        lastKey = i;
        if (titleLine < 0 && IniText::sameName(parts.key, u"Title")) titleLine = i;
        else if (countLine < 0 && IniText::sameName(parts.key, u"Count")) countLine = i;
    }
    const QString countText = QString::number(count);
    out.text(header);
    out.lineEnd();
    const auto written = [&](int i) {
        const QStringView key = IniText::partsOf(lines[size_t(i)]).key;
        out.keyLine(key, i == titleLine ? QStringView(title) : QStringView(countText));
    };
    const auto missing = [&] {
        if (titleLine < 0) out.keyLine(QStringView(u"Title"), title);
        if (countLine < 0) out.keyLine(QStringView(u"Count"), countText);
    };
    if (lastKey < 0) missing();
    for (int i = 0; i < int(lines.size()); ++i) {
        if (i == titleLine || i == countLine) written(i);
        else {
            out.text(lines[size_t(i)]);
            out.lineEnd();
        }
        if (i == lastKey) missing();
    }
}
// The old file's lines as the writer goes over them: the bytes of a UTF-8 file, copied as they
// are (decoding and encoding UTF-8 gives the same bytes back), or the text of one that is not.
QString textOf(QStringView line) { return line.toString(); }
QString textOf(QByteArrayView line) {
    // A line's own U+FEFF stays: only the file's first mark is dropped, and that one is gone.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8(line);
}
void copyLine(ByteSink& out, QStringView line) { out.text(line); }
void copyLine(ByteSink& out, QByteArrayView line) { out.bytes(line); }
bool startsWithMark(QStringView line) { return line.startsWith(QChar(0xFEFF)); }
bool startsWithMark(QByteArrayView line) { return line.startsWith("\xEF\xBB\xBF"); }

template <class View>
bool opensSection(View line) {
    qsizetype first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    return first < line.size() && line[first] == '[';
}

// Writes the old file's lines as IniFile's writes of Title and Count and its erasing of the
// entry sections leave them: every line kept but those of the entry sections, the first
// [Main] section's Title and Count set (a [Main] made at the end when there is none).
template <class View>
void keepLines(ByteSink& out, View text, const QString& title, qint64 count) {
    // A reader drops one leading byte-order mark; a first line that itself begins with U+FEFF
    // (the file had two) gets one in front, or it would change at the next read.
    bool first = true;
    const auto markFirst = [&](bool marked) {
        if (first && marked) out.ascii("\xEF\xBB\xBF");
        first = false;
    };
    bool mainSeen = false, inMain = false, dropping = false;
    QString mainHeader;
    std::vector<QString> mainLines;
    const auto endMain = [&] {
        if (!inMain) return;
        writeMain(out, mainHeader, mainLines, title, count);
        inMain = false;
    };
    IniText::forEachLineOf(text, [&](View line) {
        if (opensSection(line)) {
            endMain();
            const QString header = textOf(line);
            const Part part = partOf(IniText::partsOf(header).name);
            dropping = part == Part::Items || part == Part::Time || part == Part::Descr;
            if (dropping) return;
            if (part == Part::Main && !mainSeen) {
                mainSeen = inMain = true;
                mainHeader = header;
                markFirst(startsWithMark(line));
                return;
            }
        } else if (dropping) {
            return;
        } else if (inMain) {
            mainLines.push_back(textOf(line));
            return;
        }
        markFirst(startsWithMark(line));
        copyLine(out, line);
        out.lineEnd();
    });
    endMain();
    if (!mainSeen) {
        markFirst(false);
        writeMain(out, u"[Main]", {}, title, count);
    }
}
}  // namespace

PlayListFileContent ReadPlayListFile(const QString& path) {
    // One pass over the text, as an IniFile of it would read it, without indexing every key:
    // lists run to hundreds of thousands of entries.
    QString text;
    const QString error = IniFile::readText(path, text);
    if (!error.isEmpty())
        throw SonabelError(QString("The play list %1 cannot be read: %2.")
                               .arg(QDir::toNativeSeparators(path), error));
    PlayListFileContent content;
    {
        const PlayListLines found = scan(text);
        content.Title = found.hasTitle ? IniText::readValue(found.title).toString()
                                       : QStringLiteral("untitled");
        content.Entries = entriesOf(found);
    }
    text = QString();
    std::vector<QString> paths;
    paths.reserve(content.Entries.size());
    for (const PlayListEntry& e : content.Entries) paths.push_back(e.Path);
    const std::vector<bool> exists = ExistingPaths(paths);
    for (size_t n = 0; n < exists.size(); ++n)
        if (!exists[n]) content.Entries[n].Image = ImageNotFound;
    return content;
}

void WritePlayListFile(const QString& path, const QString& title,
                       const std::vector<PlayListEntry>& entries) {
    checkStorable(path, title, entries);
    // The file's own lines stay, but for [Main]'s Title and Count and the entry sections,
    // which are written whole at the end: as IniFile would, in one pass, streamed into the
    // atomic save.
    QByteArray old;
    const QString error = IniFile::readBytes(path, old);
    if (!error.isEmpty()) IniFile::saveBytes(path, {}, error);  // refuses, naming the file

    IniFile::saveStreamed(path, QString(), [&](const IniFile::ByteWriter& write) {
        ByteSink out(write);
        if (old.isValidUtf8()) {
            QByteArrayView text(old);
            if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);  // as the decoder drops it
            keepLines(out, text, title, qint64(entries.size()));
        } else {
            keepLines(out, QStringView(IniFile::decode(old)), title, qint64(entries.size()));
        }
        old = QByteArray();
        if (!entries.empty()) {
            out.ascii("[Items]\r\n");
            for (size_t n = 0; n < entries.size(); ++n) out.keyLine(qint64(n), entries[n].Path);
            out.ascii("[Time]\r\n");
            for (size_t n = 0; n < entries.size(); ++n) {
                out.number(qint64(n));
                out.ascii("=");
                out.number(entries[n].LengthMs);
                out.lineEnd();
            }
            out.ascii("[Descr]\r\n");
            for (size_t n = 0; n < entries.size(); ++n)
                out.keyLine(qint64(n), entries[n].Description);
        }
        out.finish();
    });
}

void AppendToPlayListFile(const QString& path, const std::vector<PlayListEntry>& entries) {
    checkStorable(path, QString(), entries);
    IniFile ini(path);
    const QString file = QDir::toNativeSeparators(path);
    if (!ini.readError().isEmpty())
        throw SonabelError(QString("The play list %1 cannot be read: %2.").arg(file, ini.readError()));
    // Where ReadPlayListFile ends the list; the new entries follow it.
    const int stated = std::min(ini.readInteger(MainSection, "Count", 0), MaxPlayListEntries);
    const int length = highestEntryKey(ini, stated) + 1;
    if (qint64(length) + qint64(entries.size()) > MaxPlayListEntries)
        throw SonabelError(QString("The entries were not added to the play list %1: it would hold "
                                   "more than %2 entries.")
                               .arg(file)
                               .arg(MaxPlayListEntries));
    for (size_t n = 0; n < entries.size(); ++n) {
        const QString key = QString::number(length + qint64(n));
        for (const QString& section : {ItemsSection, TimeSection, DescrSection})
            if (ini.valueExists(section, key))
                throw SonabelError(
                    QString("The entries were not added to the play list %1: its entry count "
                            "(%2) does not match the entries it holds.")
                        .arg(file, ini.readString(MainSection, "Count", QString())));
    }
    for (size_t n = 0; n < entries.size(); ++n) {
        const QString key = QString::number(length + qint64(n));
        ini.writeString(ItemsSection, key, entries[n].Path);
        ini.writeInteger(TimeSection, key, entries[n].LengthMs);
        ini.writeString(DescrSection, key, entries[n].Description);
    }
    ini.writeInteger(MainSection, "Count", length + int(entries.size()));
    ini.save();
}

QString PlayListFileOfFolder(const QString& folder) {
    return folder.endsWith('/') ? folder + ".Play" : folder + "/.Play";
}
