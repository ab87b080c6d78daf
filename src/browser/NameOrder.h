#pragma once
#include "browser/FileListRow.h"

#include <QCollator>
#include <QLocale>
#include <span>
#include <vector>

// The order of the file list: ascending by caption, compared as the locale's collation
// compares texts, case-sensitively (letters decide first, case only between otherwise equal
// names). Build one and keep it: creating a collator is far dearer than using it.
// A NameOrder belongs to one thread (its collator is prepared at first use); a worker thread
// builds its own from locale().
class NameOrder {
public:
    explicit NameOrder(const QLocale& locale = QLocale::system());

    /// The locale whose collation this order follows.
    const QLocale& locale() const { return locale_; }

    /// <0, 0, >0 as a sorts before, with, after b.
    int compare(const QString& a, const QString& b) const { return collator_.compare(a, b); }

    /// Sorts rows by FileName. Each name's collation key is computed once, so a folder of
    /// 100,000 files costs 100,000 key builds plus cheap key comparisons. Stable for equal keys.
    /// With `threads` above 1 the keys are built on that many threads, each with its own
    /// collator of this locale; the order is the same.
    void sort(std::vector<FileListRow>& rows, int threads = 1) const;

    /// Index at which a row captioned `name` belongs in `rows` (already in this order),
    /// ignoring the row at `skip` (the row being renamed), or -1 for none.
    int insertionIndex(std::span<const FileListRow> rows, const QString& name, int skip = -1) const;

private:
    QLocale locale_;
    QCollator collator_;
};
