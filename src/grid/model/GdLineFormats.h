#pragma once

#include "platform/GdFont.h"
#include "platform/Geometry.h"
#include "style/GdGridStyle.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TGdCell;
class TGdCustomGrid;
class TGdGridLineData;
struct TGdEditScope;

// One formatting edit: what it does to a style and to a font (nil: that part stays).
struct TGdFormatChange {
    std::function<void(TGdGridStyle&)> Style;
    std::function<void(TGdFont&)> Font;
};

// Applies Change to a cell's own style and font.
void ApplyFormatChange(TGdCell& Cell, const TGdFormatChange& Change);

// The formats of a grid's rows and columns (the lines' style and font), kept by the row and
// column objects so that they travel with inserted, deleted and moved lines. A position shows
// its cell's own attributes, else its column's, else its row's, else the defaults; so whole
// lines are formatted at the cost of the lines and the cells that exist, not of their area.
class TGdLineFormats {
public:
    explicit TGdLineFormats(const TGdCustomGrid& Grid) : FGrid(Grid) {}

    // The style deciding Group at a position, with or without a cell there.
    const TGdGridStyle& StyleAt(int Col, int Row, TGdStyleGroup Group) const;
    // The attributes a position shows, each group from the style deciding it, as one record (for
    // formats that keep one style per cell).
    TGdStyleRecord ShownRecordAt(int Col, int Row) const;
    // The font a position shows: its cell's own, else the line font.
    const TGdFont& FontAt(int Col, int Row) const;
    // The font of a position whose cell has none of its own: the column's line font, else the
    // row's, else the grid's.
    const TGdFont& LineFontAt(int Col, int Row) const;

    // Whether an inclusive rectangle spans whole data columns, or whole data rows.
    bool IsFullColumns(const TRect& Rect) const;
    bool IsFullRows(const TRect& Rect) const;

    // The distinct styles deciding Group at the positions of the rectangles that hold no cell.
    std::vector<const TGdGridStyle*> EmptyPositionStyles(const std::vector<TRect>& Rects, TGdStyleGroup Group) const;

    // The edit scope of formatting the rectangles: their cells and, for whole lines, the lines'
    // formats.
    TGdEditScope FormatScope(const std::vector<TRect>& Rects) const;

    // The formats of the lines of a scope's format bands, to be written back.
    class TState {
    public:
        void Restore(TGdCustomGrid& Grid) const;

    private:
        struct TLine {
            int Index;
            std::shared_ptr<const TGdGridStyle> Style;
            std::optional<TGdFont> Font;
        };
        std::vector<TLine> FCols;
        std::vector<TLine> FRows;
        std::vector<std::pair<int, int>> FColBands;
        std::vector<std::pair<int, int>> FRowBands;

        friend class TGdLineFormats;
    };
    TState Capture(const TGdEditScope& Scope) const;

private:
    const TGdCustomGrid& FGrid;
};

// Formats an inclusive rectangle of the grid. Whole columns (the whole sheet counts as its
// columns) and whole rows change their line formats and the cells that hold own attributes of
// the kind changed; where a formatted line across them holds such attributes too, the position
// gets a cell that keeps what it showed and takes the change, so the later format wins. Any other
// rectangle formats each of its positions, creating cells.
void FormatRect(TGdCustomGrid& Grid, const TRect& Rect, const TGdFormatChange& Change);

// Removes the formats of the whole columns or whole rows an inclusive rectangle spans.
void ClearLineFormats(TGdCustomGrid& Grid, const TRect& Rect);
