#pragma once

// The format cells dialog ("单元格") without its widgets: eight pages, each filled from the
// selected cells when first shown; OK checks what can be refused, then writes what the user
// changed on the shown pages as one undoable step.
#include "app/GdAlignmentPage.h"
#include "app/GdBorderHelper.h"
#include "app/GdCellTypePage.h"
#include "app/GdFillPage.h"
#include "app/GdFontPage.h"
#include "app/GdNumberFormatPage.h"
#include "app/GdOtherPage.h"
#include "app/GdProtectionPage.h"
#include "app/GdScratchIntLists.h"
#include "app/GridHelper.h"

#include <array>
#include <optional>

class IGdPrompts;
class IVelaDialogViews;
class TGdCustomDataGrid;

enum TGdStylePage { spNumber, spAlignment, spFont, spBorder, spFill, spCellType, spProtection, spOther };
inline constexpr int StylePageCount = 8;
inline constexpr std::array<WideStringView, StylePageCount> StylePageCaptions{
    u" 数字 ", u" 对齐 ", u" 字体 ", u" 边框 ", u"填充", u"单元格类型", u" 保护 ", u"其他"};

// The line-style list of the border page: "无", then the line styles 1-13.
inline constexpr int BorderLineStyleEntries = 14;

class TGdGridStyleDialog {
public:
    // The page to open on; "其他" only for one cell or one merged area, else page 0.
    TGdGridStyleDialog(IGdPrompts& Prompts, TGdCustomDataGrid& Sheet, int PageIndex);

    // Where the dialog and its view report and ask for file names.
    IGdPrompts& Prompts() const { return FPrompts; }
    bool HasOtherPage() const { return FHasOtherPage; }
    int PageCount() const { return FHasOtherPage ? StylePageCount : StylePageCount - 1; }
    int ActivePage() const { return FActivePage; }
    // Shows a page; its controls are filled from the cells on its first showing.
    void ActivatePage(int Index);
    bool IsLoaded(int Page) const { return FLoaded[static_cast<std::size_t>(Page)]; }

    TGdNumberFormatPage Number;
    TGdAlignmentPage Alignment;
    TGdFontPage Font;
    TGdFillPage Fill;
    TGdCellTypePage CellType;
    TGdProtectionPage Protection;
    TGdOtherPage Other;

    // The sample of the number page: the current cell's number formatted, or its text.
    TGdFormattedValue NumberSample() const;
    // The alignment page's wrap box; the cell type page's box follows it.
    void ClickWrap();

    // Border page: the lines (after it was shown), the chosen line style entry and colour.
    const TGdBorderHelper& Borders() const { return *FBorders; }
    std::optional<int> LineStyleEntry() const { return FLineStyleEntry; }
    TColor BorderColor() const { return FBorderColor; }
    void SelectLineStyle(int Entry);
    void ChooseBorderColor(TColor Color) { FBorderColor = Color; }
    void ToggleBorderLine(int Index);
    void SetOuterBorders();
    void SetInnerBorders();
    void ClearBorders();

    // OK: false keeps the dialog open, after a message, on the page to correct (ErrorPage).
    bool Ok();
    int ErrorPage() const { return FErrorPage; }

private:
    std::uint8_t CurrentLineStyle() const;
    void Load(int Page);
    bool Refuse(int Page, const WideString& Message);
    void ApplyPages();

    IGdPrompts& FPrompts;
    TGdCustomDataGrid& FSheet;
    TGdScratchIntLists FLists;
    TGridHelper FHelper{FLists};
    bool FHasOtherPage;
    int FActivePage = 0;
    std::array<bool, StylePageCount> FLoaded{};
    std::optional<TGdBorderHelper> FBorders;
    std::optional<int> FLineStyleEntry = 1;
    TColor FBorderColor = clNone;
    int FErrorPage = -1;
};

// Runs the dialog on the sheet's selection through the view, opening on PageIndex; PageIndex
// becomes the page shown when it closed. True when OK wrote the changes.
bool ShowCellFormatDialog(IVelaDialogViews& Views, IGdPrompts& Prompts, TGdCustomDataGrid& Sheet, int& PageIndex);
