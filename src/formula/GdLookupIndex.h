#pragma once

#include "core/GdFormulaHost.h"
#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

// The cells of one line (a column or a row of an area) by value, for exact-match lookups: each
// value leads to the offsets along the line of the cells that hold it, in ascending order.
// Numbers compare by value, texts ignoring case, logicals by value; texts that read as numbers
// are also found by their number, marked so that lookups, which keep the two apart, skip them
// while criteria, which do not, take them.
class TGdLookupIndex {
public:
    // Cells are added in ascending offset order.
    void Add(std::int32_t offset, const TGdFormulaValue& value);
    // Calls visit with the offset of each cell equal to key, ascending, until it returns false.
    // numberTexts: whether texts that read as the number key count.
    void ForEachMatch(const TGdFormulaValue& key, bool numberTexts, const std::function<bool(std::int32_t)>& visit) const;
    // The first offset whose cell equals key exactly (no number texts), or -1.
    std::int32_t First(const TGdFormulaValue& key) const;
    // Heap bytes the index holds, counted from its containers' sizes.
    std::size_t MemoryBytes() const;

private:
    struct TEntry {
        std::int32_t Offset;
        std::int32_t Next; // the next entry with the same key, -1 at the end
        bool NumberText;
    };
    // The chain of entries of one key: its first and last entry.
    struct TChain {
        std::int32_t First = -1;
        std::int32_t Last = -1;
    };
    void Append(TChain& chain, std::int32_t offset, bool numberText);
    const TChain* Find(const TGdFormulaValue& key) const;

    std::vector<TEntry> FEntries;
    std::unordered_map<double, TChain> FNumbers;
    std::unordered_map<WideString, TChain> FTexts; // folded case
    TChain FLogicals[2];
};

// The indexes an engine keeps, one per line of cells searched by exact match, built when first
// asked for and dropped when a cell of their line changes.
class TGdLookupIndexes {
public:
    // The index of a line (a rectangle one column wide or one row high) of a sheet, built by
    // Build from the line's cells when there is none.
    const TGdLookupIndex& Get(std::int32_t sheetIndex, const TGdCellRect& line,
                              const std::function<void(TGdLookupIndex&)>& Build);
    // A cell changed (client coordinates): the indexes of the lines holding it go.
    void CellChanged(std::int32_t col, std::int32_t row);
    void Clear() { FIndexes.clear(); }
    std::size_t Count() const { return FIndexes.size(); }
    std::size_t MemoryBytes() const;

private:
    using TKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
    std::map<TKey, std::unique_ptr<TGdLookupIndex>> FIndexes;
};

// Texts compared ignoring case, as lookups and criteria compare them.
WideString FoldTextCase(WideStringView text);
