#pragma once

#include "io/GdGridRecordLayouts.h"
#include "platform/GdFont.h"
#include "style/GdGridStyle.h"

#include <map>

// Cell formats and fonts as the native file stores them, both ways. Values a grid cannot hold
// (alignments, line styles and options past their ranges) read as their defaults.

TGdXFRecord XFOfStyle(const TGdGridStyle& Style, std::uint16_t FontIndex, TColor FontColor);
TGdFontRecord FontRecordOf(const TGdFont& Font);

// Style takes the XF's attributes; the number format comes from Formats when the index is past
// the built-in ones (an absent or unusable string gives the general format).
void ApplyXFToStyle(const TGdXFRecord& XF, const std::map<std::uint16_t, WideString>& Formats, TGdGridStyle& Style);
// Font takes the stored face, height, pitch, charset and style; its colour stays.
void ApplyFontRecord(const TGdFontRecord& Record, TGdFont& Font);

// A cell type past the known ones: the cell loads as a text cell that keeps the stored number in
// this note, so that saving writes it back.
inline constexpr const char* GdStoredCellTypeNote = "@StoredCellType";
bool IsCellTypeWithoutClass(std::uint16_t Type);

// Indexes up to this one name built-in number formats; later ones a FORMAT record.
constexpr std::uint16_t GdLastBuiltinFormat = 48;
