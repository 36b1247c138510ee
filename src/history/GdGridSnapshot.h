#pragma once

#include "grid/GdGridHosts.h"
#include "grid/model/GdLineFormats.h"
#include "history/GdCellValueHolder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct TGdCellClass;

// What part of a grid looked like, kept to be written back: the cells of the scope's rectangles
// (values, styles, fonts, type settings, notes, hints, comments and names; with the scope's CellClasses also the classes set on
// positions within the counts and on the lines of its column and row bands; the classes of its
// ClassCol and ClassRow), the merges meeting
// those rectangles (when asked for), and the sizes and hiding of the scope's column and row
// bands with the rows' own data (caption, tag, page break, style), and the line formats of its
// format bands. Only cells that hold something are kept; writing back empties the other cells of the
// rectangles.
class TGdGridSnapshot {
public:
    TGdGridSnapshot(const TGdCustomGrid& Grid, const TGdEditScope& Scope, bool WithMerges);

    void Restore(TGdCustomGrid& Grid) const;
    const TGdEditScope& GetScope() const { return FScope; }

private:
    // What a cell carries beside its value and format.
    struct TCellNotes {
        WideString Hint;
        WideString Tag;
        WideString Postil;
        WideString Name;
        bool operator==(const TCellNotes&) const = default;
    };
    struct TCellEntry {
        int Col;
        int Row;
        std::unique_ptr<TGdCellValueHolder> Value;
        TCellNotes Notes;
    };
    struct TColumnEntry {
        int Width;
        bool Visible;
    };
    struct TRowEntry {
        int Height; // stored height, kept while hidden
        bool Visible;
        bool CustomHeight;
        bool PageBreak;
        std::string Caption;
        WideString Tag;
        std::shared_ptr<const TGdGridStyle> Style; // the row's own style, when it has one
    };

    static TCellNotes NotesOf(const TGdCell& Cell);
    static void ApplyNotes(TGdCell& Cell, const TCellNotes& Notes);
    // Nothing a snapshot keeps: no value, format, settings or notes.
    static bool IsBare(const TGdCell& Cell);

    // Every position of the scope's rectangles within the grid's counts.
    void ForEachPosition(const TGdCustomGrid& Grid, const std::function<void(int, int)>& Visit) const;
    void RestoreMerges(TGdCustomGrid& Grid) const;
    void RestoreCells(TGdCustomGrid& Grid) const;
    void RestoreSizes(TGdCustomGrid& Grid) const;
    static void RestoreRowData(TGdCustomGrid& Grid, int Row, const TRowEntry& Entry);

    TGdEditScope FScope;
    bool FWithMerges;
    std::vector<TRect> FCellRects; // the scope's rectangles and the merges meeting them, with the
                                   // cells around them when merges are kept
    std::vector<TCellEntry> FCells;
    std::map<std::pair<int, int>, const TGdCellClass*> FClasses;
    // The classes set on whole columns and rows, by line.
    std::vector<std::pair<int, const TGdCellClass*>> FColumnClasses;
    std::vector<std::pair<int, const TGdCellClass*>> FRowClasses;
    std::vector<TRect> FMerges; // inclusive
    std::vector<TColumnEntry> FColumns;
    std::vector<TRowEntry> FRows;
    TGdLineFormats::TState FLineFormats;
};
