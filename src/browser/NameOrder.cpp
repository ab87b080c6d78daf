#include "browser/NameOrder.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <iterator>
#include <thread>
#include <numeric>

namespace {
// Case decides only between names otherwise equal; digits compare as characters.
void configure(QCollator& collator) {
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(false);
}
}  // namespace

NameOrder::NameOrder(const QLocale& locale) : locale_(locale), collator_(locale) {
    configure(collator_);
}

void NameOrder::sort(std::vector<FileListRow>& rows, int threads) const {
    if (rows.size() < 2) return;
    std::vector<QCollatorSortKey> keys;
    const size_t parts = size_t(std::clamp(threads, 1, 16));
    if (parts == 1) {
        keys.reserve(rows.size());
        for (const FileListRow& r : rows) keys.push_back(collator_.sortKey(r.FileName));
    } else {
        // A sort key has no default value: each part fills its own, joined in order.
        std::vector<std::vector<QCollatorSortKey>> made(parts);
        auto makePart = [&](size_t part) {
            QCollator own(locale_);
            configure(own);
            const size_t from = rows.size() * part / parts, to = rows.size() * (part + 1) / parts;
            made[part].reserve(to - from);
            for (size_t i = from; i < to; ++i) made[part].push_back(own.sortKey(rows[i].FileName));
        };
        std::vector<std::thread> helpers;
        for (size_t part = 1; part < parts; ++part) helpers.emplace_back(makePart, part);
        makePart(0);
        for (std::thread& t : helpers) t.join();
        keys.reserve(rows.size());
        for (auto& part : made)
            std::move(part.begin(), part.end(), std::back_inserter(keys));
    }

    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });

    // The rows are put in place by following the permutation's cycles: no second vector of
    // rows (which, made on a worker thread, would leave its memory to that thread's heap).
    keys = {};
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        FileListRow held = std::move(rows[start]);
        size_t at = start;
        while (order[at] != start) {
            const size_t from = order[at];
            rows[at] = std::move(rows[from]);
            order[at] = at;
            at = from;
        }
        rows[at] = std::move(held);
        order[at] = at;
    }
}

int NameOrder::insertionIndex(std::span<const FileListRow> rows, const QString& name,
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
