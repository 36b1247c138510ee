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
    data.Height = -MulDiv(font.HeightTwips() / 20, ScreenPixelsPerInch, 72);
    if (font.Weight() == 700) data.Style.Include(fsBold);
    if (font.Italic()) data.Style.Include(fsItalic);
    if (font.Underline() == 1) data.Style.Include(fsUnderline);
    if (font.StrikeOut()) data.Style.Include(fsStrikeOut);
    data.Charset = font.Charset();
    return data;
}

std::span<const std::uint32_t, 56> DefaultXlsPalette()
{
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
    return BuiltinFormatString(index);
}

TColor TXlsWorkbookGlobals::PaletteColor(std::uint16_t index) const
{
    static constexpr TColor fixed[8] = {RGB(0, 0, 0),   RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
                                        RGB(0, 0, 255), RGB(255, 255, 0),   RGB(255, 0, 255), RGB(0, 255, 255)};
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
    for (TCellRecord* cell : FCells) cell->~TCellRecord();
}

TCellRecord& TXlsCells::Create(std::uint16_t kind, std::span<const std::uint8_t> payload)
{
    return WithXlsRecordClass(kind, [&]<typename T>() -> TCellRecord& {
        if constexpr (std::is_base_of_v<TCellRecord, T>) {
            FCells.push_back(nullptr); // room first: the record is owned from the moment it exists
            try {
                FCells.back() = new (FMemory.allocate(sizeof(T), alignof(T))) T(kind, payload);
            } catch (...) {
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
    const auto position = [](const TCellRecord* cell) { return std::pair(cell->Row(), cell->Col()); };
    const auto before = [&](const TCellRecord* a, const TCellRecord* b) { return position(a) < position(b); };
    // Stable sorting and merging keep the file's order among equal positions.
    const auto fresh = FCells.begin() + static_cast<std::ptrdiff_t>(FSorted);
    if (!std::is_sorted(fresh, FCells.end(), before)) std::stable_sort(fresh, FCells.end(), before);
    if (fresh != FCells.begin() && fresh != FCells.end() && before(*fresh, *(fresh - 1)))
        std::inplace_merge(FCells.begin(), fresh, FCells.end(), before);
    // Of the cells at one position the last one stays; rows are gathered in the same pass.
    FRows.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < FCells.size(); ++i) {
        TCellRecord* cell = FCells[i];
        if (i + 1 < FCells.size() && position(cell) == position(FCells[i + 1])) {
            cell->~TCellRecord();
            continue;
        }
        if (FRows.empty() || FRows.back().Row != cell->Row())
            FRows.push_back(TRow{cell->Row(), std::span<TCellRecord* const>(FCells.data() + kept, 0)});
        FCells[kept++] = cell;
        FRows.back().Cells = {FRows.back().Cells.data(), FRows.back().Cells.size() + 1};
    }
    FCells.resize(kept);
    FSorted = kept;
}

const TCellRecord* TXlsCells::Find(int row, int col) const
{
    const auto end = FCells.begin() + static_cast<std::ptrdiff_t>(FSorted);
    const auto found = std::lower_bound(FCells.begin(), end, std::pair(row, col), [](const TCellRecord* cell, std::pair<int, int> value) {
        return std::pair<int, int>(cell->Row(), cell->Col()) < value;
    });
    return found != end && (*found)->Row() == row && (*found)->Col() == col ? *found : nullptr;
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
    if (anchorRow < 0 || anchorRow > 0xFFFF || anchorCol < 0 || anchorCol > 0xFFFF) return nullptr;
    const auto found = formulas.find({static_cast<std::uint16_t>(anchorRow), static_cast<std::uint16_t>(anchorCol)});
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
