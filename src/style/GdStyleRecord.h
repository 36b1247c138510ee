#pragma once

#include "platform/Color.h"
#include "platform/GdSet.h"

#include <array>
#include <cstddef>
#include <cstdint>

enum class TGdGridHorzAlign : std::uint8_t {
    haGeneral, haLeft, haCenter, haRight, haFill, haJustify, haCenter_across_selection,
};

enum class TGdGridVertAlign : std::uint8_t { vaTop, vaCenter, vaBottom, vaJustify };

enum class TGdCellOption : std::uint8_t { gcoLocked, gcoHidden, gcoWrapText, gcoShrinkToFit, gcoNotPrint };
using TGdCellOptions = TGdSet<TGdCellOption>;

// Border slots: 0-3 the left, top, right and bottom edges; 4 the diagonal from the top-left to the
// bottom-right corner, 5 from the bottom-left to the top-right corner; 6-9 the split lines of a
// slanted header, from the top-left corner to the middle of the right (6) and bottom (7) edges,
// from the bottom-left corner to the middle of the top (8) and right (9) edges.
constexpr int BorderSlotCount = 10;
// A set of border slots: bit i selects slot i.
using TGdBorderSlots = std::uint16_t;
constexpr TGdBorderSlots AllEdgeSlots = 0x000F;
constexpr TGdBorderSlots AllDiagonalSlots = 0x03F0;

// Attribute groups that were explicitly assigned (they mirror the used-attribute groups of the
// spreadsheet file's cell format). The font group (0x02) is never set here.
enum TGdAttrGroup : std::uint8_t {
    agNumberFormat = 0x01,
    agFont = 0x02,
    agAlignment = 0x04,
    agBorders = 0x08,
    agBackground = 0x10,
    agProtection = 0x20,
    agOptions = 0x40,
};

// The content of a style. Records are interned: equal content is stored once and shared.
struct TGdStyleRecord {
    std::uint8_t AttrMask = 0;
    std::array<TColor, BorderSlotCount> BorderColor = FilledBorderColors();
    std::array<std::uint8_t, BorderSlotCount> BorderStyle{};
    TGdGridHorzAlign HorzAlign = TGdGridHorzAlign::haGeneral;
    TGdGridVertAlign VertAlign = TGdGridVertAlign::vaCenter;
    TGdCellOptions Options;
    std::uint32_t ExtraValue = 0; // kept for the native file, read by nothing else
    TColor BgColor = clWindow;
    TColor TextColor = clWindowText;
    std::uint8_t Indent = 0;
    std::uint16_t FormatIndex = 0; // into the format strings; 0 is the general format

    friend bool operator==(const TGdStyleRecord&, const TGdStyleRecord&) = default;

private:
    static constexpr std::array<TColor, BorderSlotCount> FilledBorderColors()
    {
        std::array<TColor, BorderSlotCount> colors{};
        colors.fill(clNone);
        return colors;
    }
};

// The 16-bit hash of a record: rotate left by 5, then XOR the next byte into the low byte, over
// the record's fields in order (colours and numbers little-endian).
std::uint16_t HashStyleRecord(const TGdStyleRecord& record);
