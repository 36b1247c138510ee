#pragma once

#include "cells/GdCellItems.h"
#include "platform/GdFont.h"
#include "platform/WideString.h"
#include "style/GdGridStyle.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// What a header or footer cell and a report title have in common: a text printed in a font on a
// row of a given height, on every page or on the first one only.
class TGdPrintTitleItem {
public:
    TGdPrintTitleItem() = default;
    TGdPrintTitleItem(const TGdPrintTitleItem&) = delete;
    TGdPrintTitleItem& operator=(const TGdPrintTitleItem&) = delete;

    // The text; it may hold the page, date and sheet-name fields of the printer.
    const WideString& GetCaption() const { return FCaption; }
    void SetCaption(WideString Caption) { FCaption = std::move(Caption); }
    const TGdFont& GetFont() const { return FFont; }
    void SetFont(const TGdFont& Font) { FFont = Font; }
    // The row's height in screen pixels of the editing grid.
    int GetHeight() const { return FHeight; }
    void SetHeight(int Height) { FHeight = Height; }
    bool GetPrintOnAllPages() const { return FPrintOnAllPages; }
    void SetPrintOnAllPages(bool Value) { FPrintOnAllPages = Value; }

protected:
    ~TGdPrintTitleItem() = default;
    void AssignTitle(const TGdPrintTitleItem& Source);

private:
    WideString FCaption;
    TGdFont FFont;
    int FHeight = 0;
    bool FPrintOnAllPages = true;
};

// One cell of the page header or footer, which are laid out as small tables of such cells. The
// alignment is kept in the cell's style.
class TGdPageColontitle : public TGdPrintTitleItem {
public:
    void Assign(const TGdPageColontitle& Source);

    TGdGridHorzAlign GetHorzAlign() const { return FStyle.GetHorzAlign(); }
    void SetHorzAlign(TGdGridHorzAlign Align) { FStyle.SetHorzAlign(Align); }
    // The position in the header or footer table, from 0.
    int GetCol() const { return FCol; }
    void SetCol(int Col) { FCol = Col; }
    int GetRow() const { return FRow; }
    void SetRow(int Row) { FRow = Row; }
    const TGdGridStyle& GetStyle() const { return FStyle; }
    TGdGridStyle& GetStyle() { return FStyle; }
    void SetStyle(const TGdGridStyle& Style) { FStyle.Assign(Style); }

private:
    TGdGridStyle FStyle;
    int FCol = 0;
    int FRow = 0;
};

// One title line printed above the grid.
class TGdReportTitle : public TGdPrintTitleItem {
public:
    void Assign(const TGdReportTitle& Source);

    TGdGridHorzAlign GetAlign() const { return FAlign; }
    void SetAlign(TGdGridHorzAlign Align) { FAlign = Align; }

private:
    TGdGridHorzAlign FAlign = TGdGridHorzAlign::haCenter;
};

// An ordered list of owned print title items. Indexes outside the items raise "List index out of
// bounds (%d)".
template <class TItem>
class TGdPrintCollection {
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    const TItem& GetItem(int Index) const { return *FItems[Checked(Index)]; }
    TItem& GetItem(int Index) { return *FItems[Checked(Index)]; }
    // Appends a new item with default values.
    TItem& Add() { return *FItems.emplace_back(std::make_unique<TItem>()); }
    void Clear() { FItems.clear(); }

    // Makes this collection hold exactly as many items as Source, each assigned from the item at
    // the same index.
    void Assign(const TGdPrintCollection& Source)
    {
        FItems.resize(Source.FItems.size());
        for (std::size_t i = 0; i < FItems.size(); ++i) {
            if (!FItems[i]) FItems[i] = std::make_unique<TItem>();
            FItems[i]->Assign(*Source.FItems[i]);
        }
    }

private:
    std::size_t Checked(int Index) const
    {
        if (Index < 0 || Index >= GetCount()) RaiseListIndexOutOfBounds(Index);
        return static_cast<std::size_t>(Index);
    }

    std::vector<std::unique_ptr<TItem>> FItems;
};

using TGdPageColontitles = TGdPrintCollection<TGdPageColontitle>;
using TGdReprotTitles = TGdPrintCollection<TGdReportTitle>;
