// The INI engine on arbitrary file bytes: reading never fails; saving what was read and reading
// it again gives the same sections, keys and values; a second save is byte for byte the first;
// a write and an erase change what they name and nothing else.
#include "FuzzSupport.h"

#include "platform/Error.h"
#include "platform/IniFile.h"

#include <QFile>

#include <map>
#include <vector>

namespace {
struct Value {
    QString key, text;
    int number;
    bool operator==(const Value&) const = default;
};
struct Section {
    QString name;
    std::vector<Value> values;
    bool operator==(const Section&) const = default;
};

constexpr int NoNumber = -123456789;

// Everything a reader can see of the file.
std::vector<Section> everything(const IniFile& ini) {
    std::vector<Section> out;
    for (const QString& name : ini.sections()) {
        FUZZ_CHECK(ini.sectionExists(name), name);
        Section s{name, {}};
        for (const QString& key : ini.keys(name)) {
            FUZZ_CHECK(ini.valueExists(name, key), key);
            const QString text = ini.readString(name, key, QStringLiteral("\x01missing"));
            FUZZ_CHECK(text.size() <= IniFile::MaxValueLength);
            s.values.push_back({key, text, ini.readInteger(name, key, NoNumber)});
        }
        out.push_back(std::move(s));
    }
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) Fuzz::fail("saved file cannot be read", path);
    return f.readAll();
}

void checkSameFile(const std::vector<Section>& got, const std::vector<Section>& want) {
    FUZZ_CHECK(got.size() == want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        FUZZ_CHECK(got[i].name == want[i].name, got[i].name, want[i].name);
        FUZZ_CHECK(got[i].values.size() == want[i].values.size(), got[i].name);
        for (size_t k = 0; k < got[i].values.size(); ++k) {
            const Value& g = got[i].values[k];
            const Value& w = want[i].values[k];
            FUZZ_CHECK(g.key == w.key, g.key, w.key);
            FUZZ_CHECK(g.text == w.text, g.text, w.text);
            FUZZ_CHECK(g.number == w.number, g.key);
        }
    }
}

// Rewrites the first key of the first section with a key, and erases the last section when
// there are two or more: afterwards exactly those changes are seen.
void checkWriteAndErase(const QString& path, const std::vector<Section>& before) {
    const Section* target = nullptr;
    for (const Section& s : before)
        if (!s.values.empty()) { target = &s; break; }
    if (!target) return;
    const Value& first = target->values.front();
    const QString newValue = first.text + QStringLiteral(" x");
    IniFile ini(path);
    try {
        ini.writeString(target->name, first.key, newValue);
    } catch (const SonabelError&) {
        return;  // a name that cannot be stored (line break, "]", NUL): refused, nothing written
    }
    const QString erased = before.size() >= 2 && &before.back() != target ? before.back().name
                                                                          : QString();
    if (!erased.isEmpty()) ini.eraseSection(erased);
    ini.save();

    const IniFile again(path);
    FUZZ_CHECK(again.readString(target->name, first.key, {}) == Fuzz::readBackOf(newValue),
               again.readString(target->name, first.key, {}), Fuzz::readBackOf(newValue));
    if (!erased.isEmpty()) FUZZ_CHECK(!again.sectionExists(erased), erased);
    for (const Section& s : before) {
        if (!erased.isEmpty() && s.name.compare(erased, Qt::CaseInsensitive) == 0) continue;
        for (const Value& v : s.values) {
            if (&s == target && &v == &first) continue;
            // A later duplicate of the rewritten key in the same section stays hidden.
            if (&s == target && v.key.compare(first.key, Qt::CaseInsensitive) == 0) continue;
            FUZZ_CHECK(again.readString(s.name, v.key, QStringLiteral("\x01missing")) == v.text,
                       again.readString(s.name, v.key, {}), v.text);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::writeScratch(QStringLiteral("fuzz.ini"), Fuzz::bytesOf(data, size));
    const IniFile first(path);
    const std::vector<Section> read = everything(first);
    first.save();
    const QByteArray saved = fileBytes(path);
    FUZZ_CHECK(saved == first.toBytes());

    const IniFile second(path);
    checkSameFile(everything(second), read);
    FUZZ_CHECK(second.toBytes() == saved);  // what was saved once is saved unchanged

    checkWriteAndErase(path, read);
    return 0;
}
