#pragma once

#include "core/GdObjectList.h"
#include "platform/Geometry.h"

#include <span>
#include <vector>

struct TGdCellClass;

// Cell classes indexed by column or row; positions never set read as nil. The list refers to the
// classes, it does not own them.
class TGdClassList {
public:
    const TGdCellClass* Get(int Index) const
    {
        return Index >= 0 && Index < static_cast<int>(FItems.size()) ? FItems[static_cast<std::size_t>(Index)] : nullptr;
    }
    // Storing nil past the end stores nothing.
    void Put(int Index, const TGdCellClass* Class);
    // Delta > 0 opens Delta nil slots at Index; Delta < 0 removes -Delta entries from Index.
    void InsertDelete(int Index, int Delta);
    // The entry at From moves to To; the entries between close up.
    void Move(int From, int To);
    bool IsEmpty() const { return FItems.empty(); }
    // One past the last index that holds a class.
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<const TGdCellClass*> FItems;
};

// Which cell class lives where: a class per cell (one list per row), per column and per row, and
// the default classes of data and fixed cells.
class TCellInfos {
public:
    TCellInfos(const TGdCellClass& FixedClass, const TGdCellClass& DataClass)
        : FFixedClass(FixedClass), FDataClass(DataClass)
    {
    }

    const TGdCellClass& GetFixedClass() const { return FFixedClass; }
    const TGdCellClass& GetDataClass() const { return FDataClass; }
    const TGdCellClass* GetCellClass(int Col, int Row) const;
    void SetCellClass(int Col, int Row, const TGdCellClass* Class);
    // The positions inside the inclusive rectangle with a class of their own, rows first; the
    // cost is the classes stored, not the area.
    std::vector<TPoint> OwnClassPositions(const TRect& Inclusive) const;
    const TGdCellClass* GetColumnClass(int Col) const { return FColumnClasses.Get(Col); }
    void SetColumnClass(int Col, const TGdCellClass* Class) { FColumnClasses.Put(Col, Class); }
    const TGdCellClass* GetRowClass(int Row) const { return FRowClasses.Get(Row); }
    void SetRowClass(int Row, const TGdCellClass* Class) { FRowClasses.Put(Row, Class); }

    // Rows or columns inserted (Delta > 0) or deleted (Delta < 0) at Index.
    void InsertDeleteRows(int Index, int Delta);
    void InsertDeleteColumns(int Index, int Delta);
    void MoveRow(int From, int To);
    void MoveColumn(int From, int To);
    // Forgets every class set for a cell, a column or a row.
    void Clear();
    // The rows from Top on reordered (the row at Top + i comes from Top + Order[i]): the per-cell
    // classes travel with their rows; the row classes stay with their positions.
    void PermuteRows(int Top, std::span<const int> Order);

private:
    struct TClassRow : TGdClassList {};

    const TGdCellClass& FFixedClass;
    const TGdCellClass& FDataClass;
    TGdListSList<TClassRow> FCellClasses;
    TGdClassList FColumnClasses;
    TGdClassList FRowClasses;
};

// The registry of a grid: decides the class of the cell made at a position. A class equal to the
// default one of its position is not stored.
class TCellClassManager {
public:
    TCellClassManager(const TGdCellClass& FixedClass, const TGdCellClass& DataClass) : FInfos(FixedClass, DataClass) {}

    // The class for a position, first match: the cell's own; the fixed class in a fixed row or
    // column; the column's (data rows only); the row's (data columns only); the data class.
    const TGdCellClass& LookupClass(int Col, int Row, int FixedColCount, int FixedRowCount) const;

    TCellInfos& Infos() { return FInfos; }
    const TCellInfos& Infos() const { return FInfos; }

private:
    TCellInfos FInfos;
};
