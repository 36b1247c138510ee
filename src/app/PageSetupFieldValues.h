#pragma once

#include "app/PageSetupFields.h"
#include "cells/GdPageMargins.h"
#include "cells/GdPrintGridRange.h"

#include <utility>

// Which value of the page setup each field of the dialog edits, shared by loading, checking and
// storing.

inline bool IsMarginField(TPageSetupField Field) { return Field >= pfTopMargin && Field <= pfFooterMargin; }

// The margin fields in the order the OK check reads them, with their index in the margins.
inline constexpr std::pair<TPageSetupField, TGdMarginIndex> MarginFields[] = {
    {pfTopMargin, TGdMarginIndex::miTop},       {pfBottomMargin, TGdMarginIndex::miBottom},
    {pfLeftMargin, TGdMarginIndex::miLeft},     {pfRightMargin, TGdMarginIndex::miRight},
    {pfHeaderMargin, TGdMarginIndex::miHeader}, {pfFooterMargin, TGdMarginIndex::miFooter},
};

// The integer fields of the print area, then those of the titles in the order the OK check
// reads them, with the value each edits.
using TBoundsValue = int TGdPrintGridRange::*;
inline constexpr std::pair<TPageSetupField, TBoundsValue> AreaFields[] = {
    {pfPrintTopRow, &TGdPrintGridRange::TopRow},
    {pfPrintRowCount, &TGdPrintGridRange::RowCount},
    {pfPrintLeftCol, &TGdPrintGridRange::LeftCol},
    {pfPrintColCount, &TGdPrintGridRange::ColCount},
};
inline constexpr std::pair<TPageSetupField, TBoundsValue> TitleFields[] = {
    {pfTopTitleRow, &TGdPrintGridRange::TopTitleRow},
    {pfTopTitleRowCount, &TGdPrintGridRange::TopTitleRowCount},
    {pfLeftTitleCol, &TGdPrintGridRange::LeftTitleCol},
    {pfLeftTitleColCount, &TGdPrintGridRange::LeftTitleColCount},
    {pfBottomTitleRow, &TGdPrintGridRange::BottomTitleRow},
    {pfBottomTitleRowCount, &TGdPrintGridRange::BottomTitleRowCount},
    {pfRightTitleCol, &TGdPrintGridRange::RightTitleCol},
    {pfRightTitleColCount, &TGdPrintGridRange::RightTitleColCount},
};
