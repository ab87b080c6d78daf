/*
 * Loads INI text into an ordered list of sections and lines, answers lookups through hash indexes
 * that ignore case, and writes the list back over the file. Loading runs from bytes to decoded
 * text to parse(), which makes each line a view of source_; written lines are views of arena_, so
 * neither store may change its text while lines or index keys point into it. The indexes hold
 * positions, not pointers, and have to be updated whenever lines or sections move. A read failure
 * is remembered from loading until saving, where it stops the write. save() and saveBytes() both
 * end in saveStreamed().
 */
#include "platform/IniFile.h"

#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "platform/IniText.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/stat.h>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes map to the
// C1 control of the same number, as the system's own conversion does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

using IniText::isBlank;
using IniText::foldUnit;
using IniText::storable;
using IniText::trimmed;
}  // namespace

namespace IniDetail {
// Keeps only a pointer to the text, so the string behind `s` must outlive this object. The units
// are folded before hashing, which gives "Title" and "TITLE" the same hash.
NoCase::NoCase(QStringView s) : data(s.data()), size(s.size()) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the folded units
    for (QChar c : s) {
        h ^= foldUnit(c.unicode());
        h *= 1099511628211ull;
    }
    folded = size_t(h);
}

// Different hashes or lengths settle most mismatches without touching the text. Equal hashes prove
// nothing, so the units are still compared, and folding is done only where the raw units differ.
bool operator==(const NoCase& a, const NoCase& b) {
    if (a.folded != b.folded || a.size != b.size) return false;
    for (qsizetype i = 0; i < a.size; ++i)
        if (a.data[i] != b.data[i] && foldUnit(a.data[i].unicode()) != foldUnit(b.data[i].unicode()))
            return false;
    return true;
}

size_t qHash(const NoCase& k, size_t seed) {
    // Multiplication carries bits only upwards; mix the high bits into the low ones, which are
    // the ones the table's buckets use.
    std::uint64_t h = k.folded ^ seed;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return size_t(h);
}
}  // namespace IniDetail

// source_ must be filled before parse(), whose lines point into it. After a failed read source_ is
// empty, so the object works as an empty file while readError_ keeps save() from replacing the
// real one.
IniFile::IniFile(const QString& path) : path_(path) {
    readError_ = readText(path, source_);
    parse();
}

// Decoding runs on failure too: readBytes() leaves `bytes` empty then, so `text` comes back empty
// instead of keeping the caller's old content.
QString IniFile::readText(const QString& path, QString& text) {
    QByteArray bytes;
    const QString error = readBytes(path, bytes);
    text = decode(bytes);
    return error;
}

// Checks the kind of file with stat(), which follows symbolic links, before opening anything. An
// empty result with empty `bytes` means either an empty or a missing file; both may be saved over
// later.
QString IniFile::readBytes(const QString& path, QByteArray& bytes) {
    bytes.clear();
    // The path's own bytes: a library folder's name need not be UTF-8.
    struct stat st;
    if (::stat(FileNames::encode(path).constData(), &st) != 0) {
        // Missing reads as empty; but a file that may be there and cannot be looked at (a folder
        // without permission on the way, a link loop) is no empty file.
        if (errno != ENOENT && errno != ENOTDIR) return qt_error_string(errno);
        return {};
    }
    // Only a regular file is opened: a folder cannot be read, and opening a named pipe would
    // wait for a writer for ever.
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder")
                                   : QStringLiteral("it is not a regular file");
    QFile f;
    QString why;
    if (!OpenRegularFile(f, path, &why)) return why;
    bytes = f.readAll();
    // readAll() can return part of the file before an error. That part is dropped, since a caller
    // that took it for the whole would lose the rest at the next save.
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        return f.errorString();
    }
    return {};
}

QString IniFile::decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    // In Windows-1252 each byte becomes exactly one UTF-16 unit, so the text has as many units as
    // the file has bytes, and the failed UTF-8 result is overwritten in full. Byte 0x93, for
    // example, takes table entry 0x13 (19), which is U+201C.
    text.resize(bytes.size());
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// Files each line under the section opened last. Repeated sections stay separate entries in
// sections_, so a save writes them back where they stood.
void IniFile::parse() {
    IniText::forEachLine(source_, [this](QStringView raw) {
        Line line;
        line.data = raw.data();
        line.length = raw.size();
        const IniText::LineParts parts = IniText::partsOf(raw);
        if (parts.kind == IniText::LineParts::Header) {
            Section s;
            s.header = line;
            s.name = parts.name.toString();
            sections_.push_back(std::move(s));
            return;
        }
        if (parts.kind == IniText::LineParts::Key) {
            // Positions are stored relative to the line's start. For "  Title = Abc" they are
            // keyFrom 2, keyLength 5, valueFrom 10 and valueLength 3.
            line.keyFrom = int(parts.key.data() - raw.data());
            line.keyLength = int(parts.key.size());
            line.valueFrom = int(parts.value.data() - raw.data());
            line.valueLength = int(parts.value.size());
        }
        // Before the first header even a "key=value" line goes into the preamble: no index holds
        // it, so lookups cannot find it, but toBytes() writes it back.
        if (sections_.empty()) {
            preamble_.push_back(line);
            return;
        }
        Section& s = sections_.back();
        const int at = int(s.lines.size());
        s.lines.push_back(line);
        if (line.keyLength > 0) {
            const NoCase k(key(s.lines.back()));
            if (!s.keyIndex.contains(k)) s.keyIndex.insert(k, at);  // first match wins
            // Moves on for repeated keys too, although the index keeps the first: a new key must
            // go below the last key line of any kind, or the insertion would shift indexed lines.
            s.lastKeyLine = at;
        }
    });
    rebuildSectionIndex();
}

// Needed after any removal from sections_, because the index stores positions in that vector.
// Going from front to back and skipping known names makes the first of several equal sections win.
void IniFile::rebuildSectionIndex() {
    sectionIndex_.clear();
    for (int i = 0; i < int(sections_.size()); ++i) {
        const NoCase name(sections_[i].name);
        if (!sectionIndex_.contains(name)) sectionIndex_.insert(name, i);
    }
}

QStringView IniFile::Arena::store(QStringView a, QChar sep, QStringView b, QStringView c,
                                  QStringView d) {
    const qsizetype n = a.size() + (sep.isNull() ? 0 : 1) + b.size() + c.size() + d.size();
    if (blocks_.empty() || capacity_ - used_ < n) {
        constexpr qsizetype BlockSize = 32 * 1024;
        // A text longer than a normal block gets a block of its own size. Otherwise the unused end
        // of the previous block is given up: with 8 units left and 20 needed, a new block starts,
        // and views into the old one stay valid.
        capacity_ = std::max(BlockSize, n);
        blocks_.push_back(std::make_unique<QChar[]>(size_t(capacity_)));
        used_ = 0;
    }
    QChar* start = blocks_.back().get() + used_;
    QChar* p = std::copy(a.begin(), a.end(), start);
    if (!sep.isNull()) *p++ = sep;
    p = std::copy(b.begin(), b.end(), p);
    p = std::copy(c.begin(), c.end(), p);
    p = std::copy(d.begin(), d.end(), p);
    used_ += n;
    return {start, n};
}

IniFile::Line IniFile::keyLine(QStringView key, QStringView value) {
    Line line;
    // A read drops blanks around a value and one pair of matching quotation marks; such a
    // value goes inside double quotes, so that it reads back exactly as written.
    const bool guard = IniText::needsQuotes(value);
    const QStringView stored = guard ? arena_.store(key, u'=', u"\"", value, u"\"")
                                     : arena_.store(key, u'=', value);
    // The value is trimmed within the stored copy, so that the offsets refer to the arena and not
    // to the caller's string. Key Title with value " a" is stored as Title=" a", with valueFrom 6
    // and valueLength 4, quotation marks included.
    const QStringView v = trimmed(stored.mid(key.size() + 1));
    line.data = stored.data();
    line.length = stored.size();
    line.keyLength = int(key.size());
    line.valueFrom = int(v.data() - stored.data());
    line.valueLength = int(v.size());
    return line;
}

// The returned pointer leads into a section's vector of lines, so it must not be kept across a
// writeString() or eraseSection().
const IniFile::Line* IniFile::findLine(QStringView section, QStringView key) const {
    const auto s = sectionIndex_.constFind(NoCase(section));
    if (s == sectionIndex_.cend()) return nullptr;
    const Section& sec = sections_[*s];
    const auto k = sec.keyIndex.constFind(NoCase(key));
    return k == sec.keyIndex.cend() ? nullptr : &sec.lines[*k];
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Line* line = findLine(section, key);
    if (!line) return def;
    return IniText::readValue(rawValue(*line)).toString();
}

// Unlike readString(), which returns a present but empty value as it is, this falls back to `def`
// whenever the text does not parse as a number.
int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const Line* line = findLine(section, key);
    int out = def;
    if (!line || !IniText::readInteger(rawValue(*line), out)) return def;
    return out;
}

bool IniFile::sectionExists(const QString& section) const {
    return sectionIndex_.contains(NoCase(section));
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findLine(section, key) != nullptr;
}

// A section is listed only if the index points at its own position. With [A], [B], [a] the index
// gives 0 for "a", so the third is left out.
QStringList IniFile::sections() const {
    QStringList out;
    for (int i = 0; i < int(sections_.size()); ++i)
        if (sectionIndex_.value(NoCase(sections_[i].name)) == i) out << sections_[i].name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const auto s = sectionIndex_.constFind(NoCase(section));
    if (s == sectionIndex_.cend()) return out;
    const Section& sec = sections_[*s];
    for (int i = 0; i < int(sec.lines.size()); ++i) {
        const Line& l = sec.lines[i];
        if (l.keyLength > 0 && sec.keyIndex.value(NoCase(key(l))) == i) out << key(l).toString();
    }
    return out;
}

// Covers only the first section of that name. `visit` must not write to this IniFile: an inserted
// line could reallocate the vector being walked. The key it gets is a view, to be copied if kept.
void IniFile::forEachKeyLine(const QString& section,
                             const std::function<void(QStringView key)>& visit) const {
    const auto s = sectionIndex_.constFind(NoCase(section));
    if (s == sectionIndex_.cend()) return;
    for (const Line& l : sections_[*s].lines)
        if (l.keyLength > 0) visit(key(l));
}

// All checks come before the first change, so a refused write leaves the contents as they were.
// After that the section is found or appended, and the key's line is replaced or inserted.
void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (!storable(section) || !storable(key) || !storable(value))
        throw SonabelError(QString("A line break cannot be stored in \"%1\" (section [%2], key %3).")
                               .arg(QDir::toNativeSeparators(path_), section, key));
    const QStringView name = trimmed(section);
    const QStringView k = trimmed(key);
    // A key starting with ";" or "[" would read back as a comment or a section header. The test
    // for an empty key has to precede front(), which needs at least one character.
    if (name.contains(u']') || k.isEmpty() || k.contains(u'=') || k.front() == u';' ||
        k.front() == u'[')
        throw SonabelError(QString("The key \"%1\" of section [%2] cannot be stored in \"%3\".")
                               .arg(key, section, QDir::toNativeSeparators(path_)));

    auto s = sectionIndex_.constFind(NoCase(name));
    int si;
    if (s == sectionIndex_.cend()) {
        Section sec;
        sec.name = name.toString();
        // take() also removes the entry, so the number serves one re-creation of the section. It
        // only sets capacity; the contents do not depend on it.
        if (const qsizetype room = erasedSizes_.take(sec.name.toCaseFolded()); room > 0) {
            sec.lines.reserve(size_t(room));
            sec.keyIndex.reserve(room);
        }
        const QStringView header = arena_.store(u"[", QChar(), sec.name, u"]");
        sec.header.data = header.data();
        sec.header.length = header.size();
        sections_.push_back(std::move(sec));
        si = int(sections_.size()) - 1;
        // The index key must view the name held in sections_, since `name` points into the
        // caller's argument, which may be gone after this call.
        sectionIndex_.insert(NoCase(sections_.back().name), si);
    } else {
        si = *s;
    }
    Section& sec = sections_[si];
    const NoCase wanted(k);
    const auto existing = sec.keyIndex.constFind(wanted);
    if (existing != sec.keyIndex.cend()) {
        const int at = *existing;
        Line& line = sec.lines[at];
        // Keep the key as the file spells it. The old text stays where it is, so the index
        // entry is simply re-pointed at the new line.
        sec.keyIndex.erase(existing);
        line = keyLine(this->key(line), value);
        // The hash of the wanted key is reused because matching keys fold to the same text.
        // Writing "Title" over a line "TITLE=x" leaves the spelling "TITLE", yet both hash alike.
        sec.keyIndex.insert(NoCase(this->key(line), wanted.folded), at);
        return;
    }
    // Lines after the last key are blank lines and comments only, so inserting before them
    // moves no key line and the key index stays valid.
    const int at = sec.lastKeyLine + 1;
    // With lines "a=1", "b=2" and a blank one, lastKeyLine is 1, so the new key lands at 2 and the
    // blank line moves to 3. A section without keys has -1, which puts the key right below the
    // header.
    sec.lines.insert(sec.lines.begin() + at, keyLine(k, value));
    sec.keyIndex.insert(NoCase(this->key(sec.lines[at]), wanted.folded), at);
    sec.lastKeyLine = at;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString& section) {
    const NoCase target(trimmed(section));
    const auto gone = std::remove_if(sections_.begin(), sections_.end(),
                                     [&](const Section& s) { return NoCase(s.name) == target; });
    if (gone == sections_.end()) return;
    qsizetype lines = 0;
    for (auto s = gone; s != sections_.end(); ++s) lines += qsizetype(s->lines.size());
    erasedSizes_.insert(trimmed(section).toString().toCaseFolded(), lines);
    sections_.erase(gone, sections_.end());
    // Sections behind a removed one have moved forward, so the old positions no longer hold. If
    // nothing matched, the method has already returned and the index is untouched.
    rebuildSectionIndex();
}

QByteArray IniFile::toBytes() const {
    qsizetype total = 0;
    for (const Line& l : preamble_) total += l.length + 2;
    for (const Section& s : sections_) {
        total += s.header.length + 2;
        for (const Line& l : s.lines) total += l.length + 2;
    }
    // A reader drops one leading byte-order mark; a text that itself begins with U+FEFF (the
    // file had two) gets one in front, or the first line would change at the next read.
    const Line* first = !preamble_.empty() ? &preamble_.front()
                        : !sections_.empty() ? &sections_.front().header : nullptr;
    const bool markFirst = first && first->length > 0 && first->data[0] == QChar(0xFEFF);
    QStringEncoder utf8(QStringConverter::Utf8);
    // The total counts UTF-16 units plus two per line for CR LF; requiredSpace() turns it into an
    // upper bound in bytes, so the lines can be appended without checks for room. The unused end
    // is cut off afterwards.
    QByteArray out(utf8.requiredSpace(total) + (markFirst ? 3 : 0), Qt::Uninitialized);
    char* p = out.data();
    if (markFirst) p = std::copy_n("\xEF\xBB\xBF", 3, p);
    const auto put = [&](const Line& l) {
        p = utf8.appendToBuffer(p, text(l));
        *p++ = '\r';
        *p++ = '\n';
    };
    for (const Line& l : preamble_) put(l);
    for (const Section& s : sections_) {
        put(s.header);
        for (const Line& l : s.lines) put(l);
    }
    out.truncate(p - out.data());
    return out;
}

void IniFile::save() const { saveBytes(path_, toBytes(), readError_); }

void IniFile::saveBytes(const QString& path, const QByteArray& bytes, const QString& readError) {
    saveStreamed(path, readError, [&](const ByteWriter& write) { write(bytes); });
}

// Both refusals come before the FileReplacement is built, so a refused save creates no staging
// file. Any later exception, including one thrown by `produce` itself, skips commit(), and the
// destructor then clears the staging file away.
void IniFile::saveStreamed(const QString& path, const QString& readError,
                           const std::function<void(const ByteWriter& write)>& produce) {
    if (!readError.isEmpty())
        throw SonabelError(QString("Unable to write to %1: it could not be read (%2), so it is "
                                   "left as it is.")
                               .arg(QDir::toNativeSeparators(path), readError));
    // A file whose name is not UTF-8 is read, never written over: refused, naming it.
    if (FileNames::holdsRawBytes(path))
        throw SonabelError(QString("Unable to write to %1: its name is not UTF-8, which this "
                                   "save cannot keep.")
                               .arg(FileNames::escaped(path)));
    FileReplacement file(path);
    // Builds the message when called, not here, so that it carries the error number of the step
    // that has just failed.
    const auto fail = [&] {
        const QString shown = QDir::toNativeSeparators(path);  // file-names: text of a message
        return SonabelError(
            QString("Unable to write to %1: %2").arg(shown, qt_error_string(file.error())));
    };
    if (file.error()) throw fail();
    // The writer refers to the local `file`, so `produce` must not keep it for use after
    // returning.
    produce([&](QByteArrayView bytes) {
        if (!file.write(bytes.data(), bytes.size())) throw fail();
    });
    if (!file.commit()) throw fail();
}
