#include "browser/NameOrder.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>

NameOrder::NameOrder(const QLocale& locale) : locale_(locale), collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseSensitive);
    collator_.setNumericMode(false);
}

void NameOrder::sort(std::vector<FileListRow>& rows) const {
    if (rows.size() < 2) return;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const FileListRow& r : rows) keys.push_back(collator_.sortKey(r.FileName));

    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });

    std::vector<FileListRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

int NameOrder::insertionIndex(const std::vector<FileListRow>& rows, const QString& name,
                              int skip) const {
    // Rows before the insertion point sort at or before the name (upper bound keeps equal
    // names in their present order).
    int lo = 0, hi = int(rows.size());
    auto at = [&](int i) { return (skip >= 0 && i >= skip) ? i + 1 : i; };
    if (skip >= 0 && skip < int(rows.size())) --hi;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compare(rows[at(mid)].FileName, name) <= 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}
