#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TCells;
class TFindTextMatch;
class TGdCell;
class TGdProgressScope;
class TVelaSheetControl;

// Where the find dialog looks: the active sheet's data cells, the ranges of its selection, or
// the data cells of every sheet.
enum class TFindScope { fsPage, fsSelection, fsAllSheets };

// The order of a search: rows (each left to right) or columns (each top to bottom), forwards
// (向下) or backwards (向上).
struct TFindOrder {
    bool ByColumns = false;
    bool Backwards = false;
};

// A cell found: the index of its sheet in the workbook and its position.
struct TFindPlace {
    int Sheet = 0;
    int Col = 0;
    int Row = 0;
    friend bool operator==(const TFindPlace&, const TFindPlace&) = default;
};

// A scope is one sequence of cells: its pieces (a sheet's data rectangle, or one selection range)
// in order, each in the search order, a cell held by an earlier piece of the same sheet skipped.
// Only the cells a sheet stores are visited: empty positions cost nothing and none is created.
class TFindScopeWalk {
public:
    TFindScopeWalk(const TVelaSheetControl& Control, TFindScope Scope, TFindOrder Order);

    // The next cell in the order that Match accepts, starting right after the active sheet's
    // current cell, going on through the following pieces, wrapping to the earlier ones and
    // ending with the current cell itself. A current cell outside the scope starts the sequence
    // from its beginning (its end when backwards).
    std::optional<TFindPlace> FindNext(const TFindTextMatch& Match) const;
    // Whether the scope holds the active sheet's current cell.
    bool HoldsCurrent() const { return CurrentPiece().has_value(); }
    // Every stored cell of the scope that Match accepts, once: pieces in order, rows top to
    // bottom and left to right whatever the order, with its sheet's index. Each row is a step of
    // Progress (which raises EGdCancelled when the user stops), RowCount in all.
    std::int64_t RowCount() const;
    void ForEachMatch(const TFindTextMatch& Match, TGdProgressScope& Progress, const std::function<void(int Sheet, TGdCell& Cell)>& Visit) const;

private:
    struct TPiece {
        int Sheet;
        TRect Rect;       // inclusive
        bool Overlapped; // an earlier piece of the same sheet shares cells with it
    };

    // The cells of a piece from From to To (both inclusive, From not after To in the order).
    std::optional<TFindPlace> ScanPiece(std::size_t Piece, TPoint From, TPoint To, const TFindTextMatch& Match) const;
    std::optional<TFindPlace> ScanByRows(std::size_t Piece, TPoint From, TPoint To, const TFindTextMatch& Match) const;
    std::optional<TFindPlace> ScanByColumns(std::size_t Piece, TPoint From, TPoint To, const TFindTextMatch& Match) const;
    std::optional<TFindPlace> ScanWholePiece(std::size_t Piece, const TFindTextMatch& Match) const;
    // Whether the piece's cell at (Col, Row) belongs to the sequence here and Match accepts it.
    bool Accepts(std::size_t Piece, int Col, int Row, const TGdCell& Cell, const TFindTextMatch& Match) const;
    const TCells& StoreOf(std::size_t Piece) const;
    // The first and last positions of a piece in the order.
    TPoint FirstOf(const TRect& Rect) const;
    TPoint LastOf(const TRect& Rect) const;
    // The position one step along the order; none past the piece's end.
    std::optional<TPoint> Step(const TRect& Rect, TPoint At) const;
    // The first piece holding the active sheet's current cell.
    std::optional<std::size_t> CurrentPiece() const;
    // Whether an earlier piece of the same sheet holds the position.
    bool HeldEarlier(std::size_t Piece, int Col, int Row) const;

    const TVelaSheetControl& FControl;
    TFindOrder FOrder;
    std::vector<TPiece> FPieces;
    int FActiveSheet = -1;
};
