/*
 * Supplies helpers for the workbook model: FONT-to-font conversion, the default palette and
 * SUPBOOK path decoding, plus font, XF, format and colour lookups in the globals. TXlsCells places
 * each cell record in block memory through Create and keeps raw pointers in FCells. Finish sorts
 * those pointers, drops duplicates and groups them into row spans, which Find and ReleaseRow then
 * use. Because Create clears the spans, lookups between a Create and the next Finish fall back on
 * the sorted prefix. The sheet adds its used range and finds shared and array formulas by their
 * anchor cell.
 */
#include "io/VlXlsClasses.h"

#include "platform/Geometry.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <new>
#include <type_traits>

TGdFontData FontDataOfRecord(const TFontRecord& font)
{
    TGdFontData data;
    // The face-name field of a platform font holds 32 characters with the terminator.
    data.Name = WideToUtf8(WideStringView(font.Name()).substr(0, 31));
    // Twips become whole points through integer division, and the points become pixels: 200 twips
    // is 10 pt, which at 96 pixels per inch gives MulDiv(10, 96, 72) = 13, so -13. 190 twips drops
    // to 9 pt.
    data.Height = -MulDiv(font.HeightTwips() / 20, ScreenPixelsPerInch, 72);
    // Only a weight of exactly 700 counts as bold, and only underline style 1 is kept.
    if (font.Weight() == 700) data.Style.Include(fsBold);
    if (font.Italic()) data.Style.Include(fsItalic);
    if (font.Underline() == 1) data.Style.Include(fsUnderline);
    if (font.StrikeOut()) data.Style.Include(fsStrikeOut);
    data.Charset = font.Charset();
    return data;
}

std::span<const std::uint32_t, 56> DefaultXlsPalette()
{
    // Built once: the table is written as 0xRRGGBB and each entry is converted through RGB into
    // the layout RGB produces.
    static constexpr std::array<std::uint32_t, 56> palette = [] {
        constexpr std::uint32_t rgb[56] = {
            0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
            0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
            0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
            0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
            0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
            0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
        std::array<std::uint32_t, 56> colors{};
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i] = RGB(static_cast<std::uint8_t>(rgb[i] >> 16), static_cast<std::uint8_t>(rgb[i] >> 8),
                            static_cast<std::uint8_t>(rgb[i]));
        return colors;
    }();
    return palette;
}

WideString DecodeSupBookPath(WideStringView encoded)
{
    WideString path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char16_t c = encoded[i];
        // 0x01 followed by a drive letter gives "X:\"; "\x01Cdata\x03a.xls" decodes to
        // "C:\data\a.xls". A 0x01 that ends the string falls to the last branch and is copied as
        // it is.
        if (c == 0x01 && i + 1 < encoded.size()) {
            path += encoded[++i];
            path += u":\\";
        } else if (c == 0x02 || c == 0x03) {
            path += u'\\';
        } else if (c == 0x04) {
            path += u"..\\";
        } else if (c < 0x05 || c > 0x08) {
            path += c;
        }
    }
    return path;
}

// ---- Globals ----

const TFontRecord* TXlsWorkbookGlobals::Font(std::uint16_t index) const
{
    // BIFF8 never writes font index 4, so the indexes above it shift down: index 5 is Fonts[4].
    if (index == 4) return nullptr;
    const std::size_t position = index < 4 ? index : index - 1u;
    return position < Fonts.size() ? Fonts[position].get() : nullptr;
}

const TXFRecord* TXlsWorkbookGlobals::XF(std::uint16_t index) const
{
    return index < XFs.size() ? XFs[index].get() : nullptr;
}

WideString TXlsWorkbookGlobals::FormatString(std::uint16_t index) const
{
    // A later FORMAT with the same index replaces an earlier one, as in the file's own order.
    for (auto it = Formats.rbegin(); it != Formats.rend(); ++it)
        if ((*it)->FormatIndex() == index) return (*it)->FormatString();
    // Built-in indexes with no string, and indexes above 58, give empty text.
    return BuiltinFormatString(index);
}

TColor TXlsWorkbookGlobals::PaletteColor(std::uint16_t index) const
{
    static constexpr TColor fixed[8] = {RGB(0, 0, 0),   RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
                                        RGB(0, 0, 255), RGB(255, 255, 0),   RGB(255, 0, 255), RGB(0, 255, 255)};
    // Indexes 0-7 ignore any PALETTE record. Palette entries start at index 8, so index 10 is
    // entry 2. A PALETTE with fewer colours falls back to the default palette for the rest, and
    // anything past entry 55 of the default palette gives window text.
    if (index < 8) return fixed[index];
    if (index == 64 || index == 0x7FFF) return clWindowText;
    if (index == 65) return clWindow;
    const int entry = index - 8;
    if (Palette != nullptr && entry < Palette->ColorCount()) return Palette->Color(entry);
    if (entry < 56) return DefaultXlsPalette()[static_cast<std::size_t>(entry)];
    return clWindowText;
}

// ---- Cells ----

TXlsCells::~TXlsCells()
{
    // Records were built with placement new, so only their destructors run here; the block memory
    // is left to FBlocks. Released slots are nullptr and are skipped.
    for (TCellRecord* cell : FCells)
        if (cell != nullptr) cell->~TCellRecord();
}

void TXlsCells::Destroy(TCellRecord* cell)
{
    cell->~TCellRecord();
    FBlocks.Release(cell);
}

void TXlsCells::RemoveReleased()
{
    // Released slots are nullptr and lie only in the sorted prefix, so compacting that prefix and
    // shifting the tail down removes exactly FReleased entries.
    if (FReleased == 0) return;
    const auto sortedEnd = FCells.begin() + static_cast<std::ptrdiff_t>(FSorted);
    FCells.erase(std::remove(FCells.begin(), sortedEnd, nullptr), sortedEnd);
    FSorted -= FReleased;
    FReleased = 0;
}

TCellRecord& TXlsCells::Create(std::uint16_t kind, std::span<const std::uint8_t> payload)
{
    // WithXlsRecordClass calls the lambda with the class for the kind. Kinds that are not cells
    // raise, and so do unknown kinds, if WithXlsRecordClass lets them through.
    return WithXlsRecordClass(kind, [&]<typename T>() -> TCellRecord& {
        if constexpr (std::is_base_of_v<TCellRecord, T>) {
            RemoveReleased(); // the rows go, and with them the only way past the gaps
            FCells.push_back(nullptr); // room first: the record is owned from the moment it exists
            void* memory = FBlocks.Allocate(sizeof(T), alignof(T));
            // If the constructor throws, the memory and the slot are both given back, so no
            // nullptr is left in the unsorted tail.
            try {
                FCells.back() = new (memory) T(kind, payload);
            } catch (...) {
                FBlocks.Release(memory);
                FCells.pop_back();
                throw;
            }
            FRows.clear(); // the spans may point into the old storage
            return *FCells.back();
        } else {
            RaiseInvalidRecord(kind);
        }
    });
}

void TXlsCells::Finish()
{
    RemoveReleased();
    const auto position = [](const TCellRecord* cell) { return std::pair(cell->Row(), cell->Col()); };
    const auto before = [&](const TCellRecord* a, const TCellRecord* b) { return position(a) < position(b); };
    // Stable sorting and merging keep the file's order among equal positions. Cells mostly come in
    // order with a few later ones (formulas written last): only what follows the sorted run is
    // sorted, then merged in.
    const auto fresh = FCells.begin() + static_cast<std::ptrdiff_t>(FSorted);
    // Say the prefix is (0,0),(0,2),(1,1) and the new cells are (2,0),(3,1),(0,1). The new run is
    // sorted up to (0,1); sorting the tail and merging gives (0,1),(2,0),(3,1), and because (0,1)
    // sorts before (1,1), the whole vector is merged next.
    const auto sortedUntil = std::is_sorted_until(fresh, FCells.end(), before);
    if (sortedUntil != FCells.end()) {
        std::stable_sort(sortedUntil, FCells.end(), before);
        std::inplace_merge(fresh, sortedUntil, FCells.end(), before);
    }
    if (fresh != FCells.begin() && fresh != FCells.end() && before(*fresh, *(fresh - 1)))
        std::inplace_merge(FCells.begin(), fresh, FCells.end(), before);
    // Of the cells at one position the last one stays.
    std::size_t kept = 0;
    // Equal positions are now adjacent and in file order. A cell is destroyed when the next one
    // has the same position, so of two LABELs at (1,1) the later one stays.
    for (std::size_t i = 0; i < FCells.size(); ++i) {
        if (i + 1 < FCells.size() && position(FCells[i]) == position(FCells[i + 1])) Destroy(FCells[i]);
        else FCells[kept++] = FCells[i];
    }
    FCells.resize(kept);
    FCells.shrink_to_fit(); // the room grown for more cells would outlive the records
    FSorted = kept;
    FRows.clear();
    // Groups the cells into rows. The spans point into FCells, so any growth of FCells would leave
    // them dangling, which is why Create clears FRows.
    for (std::size_t i = 0; i < FCells.size();) {
        std::size_t end = i + 1;
        while (end < FCells.size() && FCells[end]->Row() == FCells[i]->Row()) ++end;
        FRows.push_back(TRow{FCells[i]->Row(), std::span<TCellRecord* const>(FCells.data() + i, end - i)});
        i = end;
    }
}

void TXlsCells::ReleaseRow(std::size_t index)
{
    // at() throws std::out_of_range for a bad index. A second release of the same row finds an
    // empty span and changes nothing.
    TRow& row = FRows.at(index);
    const auto first = static_cast<std::size_t>(row.Cells.data() - FCells.data());
    for (std::size_t i = first; i < first + row.Cells.size(); ++i) {
        Destroy(FCells[i]);
        FCells[i] = nullptr;
    }
    FReleased += row.Cells.size();
    row.Cells = {};
}

// Between a Create and the next Finish the rows are gone and the sorted part has no gaps; otherwise
// the rows skip the released cells.
const TCellRecord* TXlsCells::Find(int row, int col) const
{
    const auto at = [](int r, int c) { return std::pair(r, c); };
    const auto byPosition = [&](const TCellRecord* cell, std::pair<int, int> value) { return at(cell->Row(), cell->Col()) < value; };
    // Without rows, as after a Create, the search covers only the sorted prefix, which
    // RemoveReleased has compacted, so cells created since the last Finish are not found. With
    // rows, a released row has an empty span and yields nullptr.
    std::span<TCellRecord* const> cells(FCells.data(), FSorted);
    if (!FRows.empty()) {
        const auto inRow = std::lower_bound(FRows.begin(), FRows.end(), row, [](const TRow& r, int value) { return r.Row < value; });
        if (inRow == FRows.end() || inRow->Row != row) return nullptr;
        cells = inRow->Cells;
    }
    const auto found = std::lower_bound(cells.begin(), cells.end(), at(row, col), byPosition);
    return found != cells.end() && (*found)->Row() == row && (*found)->Col() == col ? *found : nullptr;
}

// ---- Sheet ----

TXlsWorkSheet::TXlsWorkSheet()
{
    std::uint8_t payload[4] = {};
    PutU16LE(&payload[2], 285);
    DefaultRowHeight = std::make_unique<TDefaultRowHeightRecord>(xrDefaultRowHeight, payload);
}

std::optional<TXlsArea> TXlsWorkSheet::UsedRange() const
{
    std::optional<TXlsArea> range;
    const auto include = [&range](int firstRow, int lastRow, int firstCol, int lastCol) {
        const TXlsArea area{static_cast<std::uint16_t>(firstRow), static_cast<std::uint16_t>(lastRow),
                            static_cast<std::uint16_t>(firstCol), static_cast<std::uint16_t>(lastCol)};
        if (!range) {
            range = area;
            return;
        }
        range->FirstRow = std::min(range->FirstRow, area.FirstRow);
        range->LastRow = std::max(range->LastRow, area.LastRow);
        range->FirstCol = std::min(range->FirstCol, area.FirstCol);
        range->LastCol = std::max(range->LastCol, area.LastCol);
    };
    // DIMENSIONS stores the last row and column plus one, so all-zero values describe no cells and
    // are ignored.
    if (Dimensions != nullptr && Dimensions->LastRowPlus1() > Dimensions->FirstRow() &&
        Dimensions->LastColPlus1() > Dimensions->FirstCol())
        include(static_cast<int>(Dimensions->FirstRow()), static_cast<int>(Dimensions->LastRowPlus1()) - 1,
                Dimensions->FirstCol(), Dimensions->LastColPlus1() - 1);
    for (const TXlsCells::TRow& row : Cells.Rows())
        if (!row.Cells.empty()) include(row.Row, row.Row, row.Cells.front()->Col(), row.Cells.back()->Col());
    return range;
}

namespace {

using TRangeFormulas = std::map<std::pair<std::uint16_t, std::uint16_t>, std::unique_ptr<TRangeFormulaRecord>>;

const TRangeFormulaRecord* FormulaAt(const TRangeFormulas& formulas, int anchorRow, int anchorCol, int row, int col)
{
    // Only 16-bit coordinates can be keys; the check stops a value such as -1 from wrapping to
    // 0xFFFF.
    if (anchorRow < 0 || anchorRow > 0xFFFF || anchorCol < 0 || anchorCol > 0xFFFF) return nullptr;
    const auto found = formulas.find({static_cast<std::uint16_t>(anchorRow), static_cast<std::uint16_t>(anchorCol)});
    // An anchor that is found but whose range does not contain the cell still gives nullptr.
    return found != formulas.end() && found->second->Range().Contains(row, col) ? found->second.get() : nullptr;
}

} // namespace

const TRangeFormulaRecord* TXlsWorkSheet::SharedFormulaAt(int anchorRow, int anchorCol, int row, int col) const
{
    return FormulaAt(SharedFormulas, anchorRow, anchorCol, row, col);
}

const TRangeFormulaRecord* TXlsWorkSheet::ArrayFormulaAt(int anchorRow, int anchorCol, int row, int col) const
{
    return FormulaAt(ArrayFormulas, anchorRow, anchorCol, row, col);
}
