#include "platform/IniFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes map to the
// C1 control of the same number, as the system's own conversion does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

bool storable(const QString& s) {
    for (QChar c : s)
        if (c == u'\r' || c == u'\n' || c == u'\0') return false;
    return true;
}

// The value as a read returns it: one pair of matching quotation marks around it removed.
QString unquoted(QString v) {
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
    out = int(std::uint32_t(v));
    return true;
}
}  // namespace

IniFile::IniFile(const QString& path) : path_(path) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) parse(decode(f.readAll()));
}

QString IniFile::decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    text.resize(bytes.size());
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QString IniFile::trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b).toString();
}

IniFile::Line IniFile::parseLine(const QString& raw) {
    Line line{raw, {}, {}};
    const QString t = trimmed(raw);
    if (t.isEmpty() || t.front() == u';') return line;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) {
        line.key = t;  // a key without a value reads as empty
    } else {
        line.key = trimmed(QStringView(t).left(eq));
        line.value = unquoted(trimmed(QStringView(t).mid(eq + 1)));
    }
    return line;
}

void IniFile::parse(const QString& text) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = n;
        qsizetype lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == u'\r') --lineEnd;
        const QString raw = text.mid(start, lineEnd - start);
        start = end + 1;

        qsizetype first = 0;
        while (first < raw.size() && isBlank(raw[first])) ++first;
        if (first < raw.size() && raw[first] == u'[') {
            qsizetype close = raw.lastIndexOf(u']');
            if (close < first) close = raw.size();
            Section s;
            s.header = raw;
            s.name = trimmed(QStringView(raw).mid(first + 1, close - first - 1));
            sections_.push_back(std::move(s));
            continue;
        }
        Line line = parseLine(raw);
        if (sections_.empty()) {
            preamble_.push_back(std::move(line));
            continue;
        }
        Section& s = sections_.back();
        const int at = int(s.lines.size());
        if (!line.key.isEmpty()) {
            const QString folded = fold(line.key);
            if (!s.keyIndex.contains(folded)) s.keyIndex.insert(folded, at);  // first match wins
            s.lastKeyLine = at;
        }
        s.lines.push_back(std::move(line));
    }
    rebuildSectionIndex();
}

void IniFile::rebuildSectionIndex() {
    sectionIndex_.clear();
    for (int i = 0; i < int(sections_.size()); ++i)
        {
        const QString folded = fold(sections_[i].name);
        if (!sectionIndex_.contains(folded)) sectionIndex_.insert(folded, i);
    }
}

const IniFile::Line* IniFile::findLine(const QString& section, const QString& key) const {
    const auto s = sectionIndex_.constFind(fold(section));
    if (s == sectionIndex_.cend()) return nullptr;
    const Section& sec = sections_[*s];
    const auto k = sec.keyIndex.constFind(fold(key));
    return k == sec.keyIndex.cend() ? nullptr : &sec.lines[*k];
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Line* line = findLine(section, key);
    if (!line) return def;
    return line->value.size() > MaxValueLength ? line->value.left(MaxValueLength) : line->value;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const Line* line = findLine(section, key);
    if (!line) return def;
    const QStringView v = QStringView(line->value).left(MaxValueLength);
    int out = def;
    if (v.size() > 2 && v[0] == u'0' && (v[1] == u'x' || v[1] == u'X'))
        return parseHex(v.mid(2), out) ? out : def;
    return parseDecimal(v, out) ? out : def;
}

bool IniFile::sectionExists(const QString& section) const {
    return sectionIndex_.contains(fold(section));
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findLine(section, key) != nullptr;
}

QStringList IniFile::sections() const {
    QStringList out;
    for (int i = 0; i < int(sections_.size()); ++i)
        if (sectionIndex_.value(fold(sections_[i].name)) == i) out << sections_[i].name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const auto s = sectionIndex_.constFind(fold(section));
    if (s == sectionIndex_.cend()) return out;
    const Section& sec = sections_[*s];
    for (int i = 0; i < int(sec.lines.size()); ++i) {
        const Line& l = sec.lines[i];
        if (!l.key.isEmpty() && sec.keyIndex.value(fold(l.key)) == i) out << l.key;
    }
    return out;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (!storable(section) || !storable(key) || !storable(value))
        throw SonabelError(QString("A line break cannot be stored in \"%1\" (section [%2], key %3).")
                               .arg(QDir::toNativeSeparators(path_), section, key));
    const QString name = trimmed(section);
    const QString k = trimmed(key);
    if (name.contains(u']') || k.isEmpty() || k.contains(u'=') || k.front() == u';' ||
        k.front() == u'[')
        throw SonabelError(QString("The key \"%1\" of section [%2] cannot be stored in \"%3\".")
                               .arg(key, section, QDir::toNativeSeparators(path_)));

    auto s = sectionIndex_.constFind(fold(name));
    int si;
    if (s == sectionIndex_.cend()) {
        Section sec;
        sec.name = name;
        sec.header = "[" + name + "]";
        sections_.push_back(std::move(sec));
        si = int(sections_.size()) - 1;
        sectionIndex_.insert(fold(name), si);
    } else {
        si = *s;
    }
    Section& sec = sections_[si];
    const QString folded = fold(k);
    const auto existing = sec.keyIndex.constFind(folded);
    if (existing != sec.keyIndex.cend()) {
        Line& line = sec.lines[*existing];
        line.text = line.key + "=" + value;
        line.value = unquoted(trimmed(value));
        return;
    }
    // Lines after the last key are blank lines and comments only, so inserting before them
    // moves no key line and the key index stays valid.
    const int at = sec.lastKeyLine + 1;
    sec.lines.insert(sec.lines.begin() + at, Line{k + "=" + value, k, unquoted(trimmed(value))});
    sec.keyIndex.insert(folded, at);
    sec.lastKeyLine = at;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString& section) {
    const QString folded = fold(trimmed(section));
    const auto gone = std::remove_if(sections_.begin(), sections_.end(),
                                     [&](const Section& s) { return fold(s.name) == folded; });
    if (gone == sections_.end()) return;
    sections_.erase(gone, sections_.end());
    rebuildSectionIndex();
}

QByteArray IniFile::toBytes() const {
    qsizetype total = 0;
    for (const Line& l : preamble_) total += l.text.size() + 2;
    for (const Section& s : sections_) {
        total += s.header.size() + 2;
        for (const Line& l : s.lines) total += l.text.size() + 2;
    }
    QString text;
    text.reserve(total);
    for (const Line& l : preamble_) {
        text += l.text;
        text += u"\r\n";
    }
    for (const Section& s : sections_) {
        text += s.header;
        text += u"\r\n";
        for (const Line& l : s.lines) {
            text += l.text;
            text += u"\r\n";
        }
    }
    return text.toUtf8();
}

void IniFile::save() const {
    const QByteArray bytes = toBytes();
    QSaveFile f(path_);
    const auto fail = [&](int err) {
        const QString reason = err ? qt_error_string(err) : f.errorString();
        f.cancelWriting();
        return SonabelError(
            QString("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path_), reason));
    };
    if (!f.open(QIODevice::WriteOnly)) throw fail(0);
    // Check the flush ourselves: after a short write (disk full, size limit) Qt 6.4's commit()
    // still renames the truncated file over the old one.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush()) throw fail(errno);
    if (!f.commit()) throw fail(0);
}
