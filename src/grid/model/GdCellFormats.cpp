/*
 * Interns (style, font) pairs as 16-bit ids. FEntries holds each entry by id with a user count,
 * FIndex maps the addresses of the shared style and font records to ids, and FFree keeps released
 * ids for reuse. Every Acquire or AddUser must be matched by one Release; the entry is freed when
 * its count reaches zero. Id 0 is the default entry and is never counted, indexed or freed.
 */
#include "grid/model/GdCellFormats.h"

#include "platform/GdError.h"

#include <limits>

TGdCellFormats::TGdCellFormats()
{
    // Slot 0 holds the default style with no font; it never enters FIndex, which is why Count adds
    // one.
    FEntries.push_back({std::make_unique<TGdGridStyle>(), std::nullopt, 0});
}

TGdCellFormats::TKey TGdCellFormats::KeyOf(const TGdGridStyle& Style, const TGdFont* Font)
{
    return {&Style.Data(), Font ? &Font->Data() : nullptr};
}

TGdCellFormatId TGdCellFormats::Acquire(const TGdGridStyle& Style, const TGdFont* Font)
{
    // The default pair always maps to id 0 and counts no users.
    if (!Font && Style.IsDefault()) return DefaultCellFormat;
    if (const auto found = FIndex.find(KeyOf(Style, Font)); found != FIndex.end()) {
        AddUser(found->second);
        return found->second;
    }
    // Font may point into the table itself, which can move as it grows.
    const std::optional<TGdFont> font = Font ? std::optional<TGdFont>(*Font) : std::nullopt;
    TGdCellFormatId id = 0;
    if (!FFree.empty()) {
        id = FFree.back();
        FFree.pop_back();
    } else {
        // With 65,536 entries (ids 0 to 65,535) the next id would not fit in 16 bits.
        if (FEntries.size() > std::numeric_limits<TGdCellFormatId>::max())
            throw EGdRangeError(u"单元格格式太多: 一个表格最多使用 65535 种不同的样式和字体");
        id = static_cast<TGdCellFormatId>(FEntries.size());
        FEntries.emplace_back();
    }
    TEntry& entry = FEntries[id];
    entry.Style = std::make_unique<TGdGridStyle>(Style);
    entry.Font = font;
    entry.Users = 1;
    // The key is built from the stored copies, so it refers to records owned by this entry for as
    // long as it lives.
    FIndex.emplace(KeyOf(*entry.Style, entry.Font ? &*entry.Font : nullptr), id);
    return id;
}

void TGdCellFormats::AddUser(TGdCellFormatId Id)
{
    if (Id != DefaultCellFormat) ++FEntries[Id].Users;
}

void TGdCellFormats::Release(TGdCellFormatId Id)
{
    if (Id == DefaultCellFormat) return;
    TEntry& entry = FEntries[Id];
    if (--entry.Users > 0) return;
    // The key is erased before the style and font are reset, because it is built from them.
    FIndex.erase(KeyOf(*entry.Style, entry.Font ? &*entry.Font : nullptr));
    entry.Style.reset();
    entry.Font.reset();
    FFree.push_back(Id);
}
