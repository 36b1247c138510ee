/*
 * Builds per-line value indexes as singly linked chains of entries in one vector, each key's chain
 * reached from a hash map of numbers, a hash map of folded texts or one of two logical slots.
 * Entries are appended in the order cells are added, so each chain keeps that order. The index set
 * keys each index by sheet and rectangle and drops an index when a cell inside its rectangle
 * changes.
 */
#include "formula/GdLookupIndex.h"

#include "core/GdFormulaStrings.h"
#include "formula/GdTextCase.h"
#include "core/GdNumberText.h"

namespace {

using enum TGdFormulaValueKind;

// -0 and 0 are one key.
double NumberKey(double number) { return number == 0 ? 0 : number; }

// Heap bytes of a hash map's nodes and buckets, as the standard library lays them out.
template <typename Map>
std::size_t MapBytes(const Map& map)
{
    constexpr std::size_t node = sizeof(void*) + sizeof(typename Map::value_type) + sizeof(std::size_t);
    return map.size() * node + map.bucket_count() * sizeof(void*);
}

} // namespace

WideString FoldTextCase(WideStringView text) { return LowerText(text); }

void TGdLookupIndex::Append(TChain& chain, std::int32_t offset, bool numberText)
{
    const auto entry = static_cast<std::int32_t>(FEntries.size());
    FEntries.push_back({offset, -1, numberText});
    // The new entry is linked from the chain's last entry, or starts the chain when it has none.
    if (chain.Last >= 0)
        FEntries[static_cast<std::size_t>(chain.Last)].Next = entry;
    else
        chain.First = entry;
    chain.Last = entry;
}

void TGdLookupIndex::Add(std::int32_t offset, const TGdFormulaValue& value)
{
    switch (value.Kind) {
    case fvkNumber: Append(FNumbers[NumberKey(value.Number)], offset, false); break;
    case fvkBoolean: Append(FLogicals[value.Boolean ? 1 : 0], offset, false); break;
    case fvkString:
        // A text such as "12" goes into its folded text chain and also, marked as a number text,
        // into the chain of the number 12.
        Append(FTexts[FoldTextCase(value.Text)], offset, false);
        if (const auto number = TextToFloat(value.Text, FormulaDecimalSeparator))
            Append(FNumbers[NumberKey(*number)], offset, true);
        break;
    default: break;
    }
}

const TGdLookupIndex::TChain* TGdLookupIndex::Find(const TGdFormulaValue& key) const
{
    switch (key.Kind) {
    case fvkNumber: {
        const auto found = FNumbers.find(NumberKey(key.Number));
        return found == FNumbers.end() ? nullptr : &found->second;
    }
    // Both logical chains always exist, so a logical key never misses; an unused chain has First
    // -1 and visits nothing.
    case fvkBoolean: return &FLogicals[key.Boolean ? 1 : 0];
    case fvkString: {
        const auto found = FTexts.find(FoldTextCase(key.Text));
        return found == FTexts.end() ? nullptr : &found->second;
    }
    default: return nullptr;
    }
}

void TGdLookupIndex::ForEachMatch(const TGdFormulaValue& key, bool numberTexts,
                                  const std::function<bool(std::int32_t)>& visit) const
{
    const TChain* chain = Find(key);
    for (std::int32_t at = chain ? chain->First : -1; at >= 0;) {
        const TEntry& entry = FEntries[static_cast<std::size_t>(at)];
        // Number-text entries pass only when numberTexts is set, and visit returning false ends
        // the walk.
        if ((numberTexts || !entry.NumberText) && !visit(entry.Offset)) return;
        at = entry.Next;
    }
}

std::int32_t TGdLookupIndex::First(const TGdFormulaValue& key) const
{
    std::int32_t first = -1;
    // Stops at the first match, so first stays -1 when there is none.
    ForEachMatch(key, false, [&first](std::int32_t offset) {
        first = offset;
        return false;
    });
    return first;
}

std::size_t TGdLookupIndex::MemoryBytes() const
{
    std::size_t texts = 0;
    for (const auto& [text, chain] : FTexts)
        if (text.capacity() > WideString().capacity()) texts += (text.capacity() + 1) * sizeof(char16_t);
    return FEntries.capacity() * sizeof(TEntry) + MapBytes(FNumbers) + MapBytes(FTexts) + texts;
}

// Building reads the line's cells, which may calculate formulas and so change cells: the index
// joins the list only once it is complete.
const TGdLookupIndex& TGdLookupIndexes::Get(std::int32_t sheetIndex, const TGdCellRect& line,
                                            const std::function<void(TGdLookupIndex&)>& Build)
{
    const TKey key{sheetIndex, line.Left, line.Top, line.Right, line.Bottom};
    if (const auto found = FIndexes.find(key); found != FIndexes.end()) return *found->second;
    auto built = std::make_unique<TGdLookupIndex>();
    Build(*built);
    std::unique_ptr<TGdLookupIndex>& index = FIndexes[key];
    index = std::move(built);
    return *index;
}

void TGdLookupIndexes::CellChanged(std::int32_t col, std::int32_t row)
{
    std::erase_if(FIndexes, [col, row](const auto& item) {
        const auto& [sheet, left, top, right, bottom] = item.first;
        // The bounds are inclusive, so a cell on an edge of the rectangle also drops the index.
        return col >= left && col <= right && row >= top && row <= bottom;
    });
}

std::size_t TGdLookupIndexes::MemoryBytes() const
{
    std::size_t bytes = 0;
    // Each index is a separate heap object, so its own size is added to the bytes it holds.
    for (const auto& [key, index] : FIndexes) bytes += sizeof(TGdLookupIndex) + index->MemoryBytes();
    return bytes;
}
