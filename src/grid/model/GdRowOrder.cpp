/*
 * Compares rows for sorting by key columns. CompareRowCells reads the keys from the store on each
 * call, while TGdRowSortKeys reads a band's keys once and compares rows by offset. Lead turns the
 * first key into a 64-bit code that SortedRowOrder compares before falling back to Compare. A
 * number's text is fetched only for columns holding both numbers and texts, since CompareSortKeys
 * compares those by text.
 */
#include "grid/model/GdRowOrder.h"

#include "grid/model/GdCellStore.h"

#include <bit>

bool IsEmptySortRow(const TCells& Cells, int Row, int FirstCol)
{
    const TGxGridRow* row = Cells.Get(Row);
    if (!row) return true;
    // LastIndex is inclusive; cells before FirstCol are not looked at.
    for (int col = FirstCol; col <= row->LastIndex(); ++col)
        if (const TGdCell* cell = row->Get(col); cell && !cell->IsEmpty()) return false;
    return true;
}

int CompareRowCells(const TCells& Cells, std::span<const int> Keys, int Row1, int Row2)
{
    for (const int col : Keys)
        if (const int order = CompareSortKeys(SortKeyOf(Cells.Find(col, Row1), true), SortKeyOf(Cells.Find(col, Row2), true)))
            return order;
    return 0;
}

namespace {

// Doubles as unsigned numbers in the same order, above 0 (a missing key); -0 counts as 0.
std::uint64_t NumberLead(double Number)
{
    // Negatives have every bit flipped and positives get the sign bit, so 1.0 (0x3FF0000000000000)
    // becomes 0xBFF0000000000000 and -1.0 becomes 0x400FFFFFFFFFFFFF, below it.
    const auto bits = std::bit_cast<std::uint64_t>(Number == 0 ? 0.0 : Number);
    constexpr std::uint64_t sign = std::uint64_t(1) << 63;
    return (bits & sign) ? ~bits : bits | sign;
}

// A marker byte above 0 (a missing key), then the first 7 bytes of the text, zeros after its end.
std::uint64_t TextLead(const std::string& Text)
{
    std::uint64_t lead = 1;
    // The marker 1 ends up in the top byte; "ab" gives 0x0161620000000000, so a prefix sorts
    // before longer texts, as std::string::compare orders unsigned bytes.
    for (std::size_t i = 0; i < 7; ++i) lead = (lead << 8) | (i < Text.size() ? static_cast<unsigned char>(Text[i]) : 0u);
    return lead;
}

} // namespace

TGdRowSortKeys::TGdRowSortKeys(const TCells& Cells, std::span<const int> Keys, int Top, int Count)
{
    FColumns.reserve(Keys.size());
    for (const int col : Keys) {
        std::vector<TGdSortKey>& keys = FColumns.emplace_back(static_cast<std::size_t>(Count));
        bool numbers = false;
        bool texts = false;
        for (int i = 0; i < Count; ++i) {
            TGdSortKey& key = keys[static_cast<std::size_t>(i)];
            // First pass without number texts; only mixed columns need them.
            key = SortKeyOf(Cells.Find(col, Top + i), false);
            numbers = numbers || key.Kind == TGdSortKey::skNumber;
            texts = texts || key.Kind == TGdSortKey::skText;
        }
        // Only the first column sets the lead kind; a column of only missing cells counts as
        // numbers, where every lead is 0.
        if (FColumns.size() == 1) FLeadKind = texts ? (numbers ? TLeadKind::lkNone : TLeadKind::lkTexts) : TLeadKind::lkNumbers;
        if (!texts || !numbers) continue;
        for (int i = 0; i < Count; ++i)
            if (TGdSortKey& key = keys[static_cast<std::size_t>(i)]; key.Kind == TGdSortKey::skNumber)
                key = SortKeyOf(Cells.Find(col, Top + i), true);
    }
}

std::uint64_t TGdRowSortKeys::Lead(int Row) const
{
    // With equal leads every comparison falls through to Compare.
    if (FLeadKind == TLeadKind::lkNone) return 0;
    const TGdSortKey& key = FColumns.front()[static_cast<std::size_t>(Row)];
    switch (key.Kind) {
    case TGdSortKey::skNumber: return NumberLead(key.Number);
    case TGdSortKey::skText: return TextLead(key.Text);
    default: return 0;
    }
}

int TGdRowSortKeys::Compare(int Row1, int Row2) const
{
    // Same order as CompareRowCells, but on the cached keys.
    for (const std::vector<TGdSortKey>& keys : FColumns)
        if (const int order = CompareSortKeys(keys[static_cast<std::size_t>(Row1)], keys[static_cast<std::size_t>(Row2)]))
            return order;
    return 0;
}
