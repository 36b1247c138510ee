#pragma once

#include "platform/GdFont.h"
#include "style/GdGridStyle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A number standing for a cell's own style and own font within one grid.
using TGdCellFormatId = std::uint16_t;
// The default style with the grid's font: what a new cell has.
constexpr TGdCellFormatId DefaultCellFormat = 0;

// The distinct (own style, own font) pairs the cells of one grid use, each kept once and numbered,
// so that a cell holds a 16-bit number instead of a style handle and a font. The default style
// with the grid's font is number 0 and costs nothing; other entries count their cells and are
// reused once no cell holds them any more.
class TGdCellFormats {
public:
    TGdCellFormats();
    TGdCellFormats(const TGdCellFormats&) = delete;
    TGdCellFormats& operator=(const TGdCellFormats&) = delete;

    const TGdGridStyle& Style(TGdCellFormatId Id) const { return *FEntries[Id].Style; }
    // The own font; nil when the cell follows the grid's font.
    const TGdFont* Font(TGdCellFormatId Id) const
    {
        const std::optional<TGdFont>& font = FEntries[Id].Font;
        return font ? &*font : nullptr;
    }

    // The number of the pair, counting one more cell that holds it. A nil font follows the
    // grid's font. Style and Font may be entries of this table. Raises EGdRangeError when the grid already uses 65,535 other pairs.
    TGdCellFormatId Acquire(const TGdGridStyle& Style, const TGdFont* Font);
    // One more cell holds Id.
    void AddUser(TGdCellFormatId Id);
    // One cell less holds Id.
    void Release(TGdCellFormatId Id);

    // Entries held by cells, the default one included (for tests and diagnostics).
    std::size_t Count() const { return FIndex.size() + 1; }

private:
    struct TEntry {
        std::unique_ptr<TGdGridStyle> Style;
        std::optional<TGdFont> Font;
        std::uint32_t Users = 0;
    };
    // Interned content is identified by the address of its shared record.
    using TKey = std::pair<const TGdStyleRecord*, const TGdFontData*>;
    static TKey KeyOf(const TGdGridStyle& Style, const TGdFont* Font);

    std::vector<TEntry> FEntries;
    std::vector<TGdCellFormatId> FFree;
    std::map<TKey, TGdCellFormatId> FIndex;
};
