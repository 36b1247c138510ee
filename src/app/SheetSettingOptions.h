#pragma once

#include "grid/GXGrid.h"

#include <span>

// One check box of the sheet settings' "选项" page: its control name and caption, and the grid
// option it shows. Inverted boxes are checked while their option is off.
struct TSheetOptionBox {
    const char* Name;
    const char16_t* Caption;
    bool Extended; // an option of OptionsEx, else of Options
    int Option;    // a TGridOption or TGridOptionEx
    bool Inverted = false;
};

// The 27 boxes in the page's order.
std::span<const TSheetOptionBox> SheetOptionBoxes();

bool IsOptionBoxChecked(const TSheetOptionBox& Box, TGridOptions Options, TGridOptionsEx OptionsEx);
// Sets the box's option as its check says; options without a box keep their state.
void ApplyOptionBox(const TSheetOptionBox& Box, bool Checked, TGridOptions& Options, TGridOptionsEx& OptionsEx);
