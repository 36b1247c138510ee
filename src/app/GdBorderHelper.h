#pragma once

// The twelve lines of the border page of the format cells dialog and what its buttons do to them.
// Index: 0 left, 1 top, 2 right, 3 bottom, 4 inner vertical, 5 inner horizontal, 6 diagonal down,
// 7 top-left to middle of right, 8 top-left to middle of bottom, 9 diagonal up, 10 bottom-left to
// middle of top, 11 bottom-left to middle of right.
#include "platform/Color.h"
#include "style/GdStyleRecord.h"

#include <array>
#include <cstdint>
#include <optional>

constexpr int BorderLineCount = 12;
constexpr int InnerVerticalLine = 4;
constexpr int InnerHorizontalLine = 5;

// The style slot of a cell that holds the line; nothing for the inner lines.
std::optional<int> BorderSlotOfLine(int line);

struct TGdBorderLine {
    TColor Color = clNone;
    bool Present = false;
    std::uint8_t LineStyle = 1;
    bool Mixed = false; // some cells have it and others lack it or have it differently
};

class TGdBorderHelper {
public:
    TGdBorderHelper(bool MultiRow, bool MultiCol, bool SingleCell)
        : FMultiRow(MultiRow), FMultiCol(MultiCol), FSingleCell(SingleCell)
    {
    }

    const TGdBorderLine& Line(int Index) const { return FLines.at(static_cast<std::size_t>(Index)); }
    bool MultiRow() const { return FMultiRow; }
    bool MultiCol() const { return FMultiCol; }
    // Which line buttons the page shows: the inner lines only where the cells have them.
    bool HasLine(int Index) const;
    bool ShowsInnerButton() const { return HasLine(InnerVerticalLine) && HasLine(InnerHorizontalLine); }

    // A line with a style and colour; style 0 removes it. No longer mixed.
    void SetLine(int Index, std::uint8_t Style, bool Present, TColor Color);
    // A line button: the line comes or goes with the current style and colour.
    void Toggle(int Index, std::uint8_t Style, TColor Color);
    void SetOuter(std::uint8_t Style, TColor Color);
    void SetInner(std::uint8_t Style, TColor Color);
    void ClearAll();

    // Whether the user changed any line (reading the cells does not count).
    bool Changed() const { return FChanged; }
    // Reading the cells: sets a line without counting as a change.
    void LoadLine(int Index, const TGdBorderLine& Line) { FLines.at(static_cast<std::size_t>(Index)) = Line; }

private:
    std::array<TGdBorderLine, BorderLineCount> FLines{};
    bool FMultiRow;
    bool FMultiCol;
    bool FSingleCell;
    bool FChanged = false;
};
