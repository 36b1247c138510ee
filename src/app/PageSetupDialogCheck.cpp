// The OK of the page setup dialog: every field checked first, then every value stored.
#include "app/DialogIntegerEdit.h"
#include "app/PageSetupDialog.h"
#include "app/PageSetupFieldValues.h"
#include "cells/GdPageSetup.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"
#include "print/GdPaperApply.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// What an emptied or unreadable paper side falls back to.
constexpr double DefaultPaperSideMM = 220;

// "输入为空, 系统取默认值...!" with the default put back.
WideString DefaultMessage(int Default)
{
    // Builds the refusal text that names the default the field gets back. snprintf never writes
    // past the 128 bytes, so an over-long text would be cut short rather than overflow.
    char text[128];
    std::snprintf(text, sizeof text, "输入为空, 系统取默认值%d!", Default);
    return Utf8ToWide(text);
}

// The millimetre form shows two decimals, so 220 reads as "220.00" in the message, while the field
// itself gets the shorter FormatMillimetres text "220".
WideString DefaultMessage(double Default)
{
    char text[128];
    std::snprintf(text, sizeof text, "输入为空, 系统取默认值%.2f!", Default);
    return Utf8ToWide(text);
}

// Empty chooses the wording for an emptied zoom; any other unreadable text gets the second
// wording. Both wordings name the setup's stored zoom.
WideString ZoomMessage(bool Empty, int Default)
{
    char text[128];
    if (Empty)
        std::snprintf(text, sizeof text, "缩放大小值为空,系统取默认值%d", Default);
    else
        std::snprintf(text, sizeof text, "缩放大小值有错,系统取默认值%d", Default);
    return Utf8ToWide(text);
}

// A print area count reads as "all lines" when it is empty or shows AllLinesText; CheckArea then
// stores -1 for it.
bool IsAllLines(const WideString& Text) { return Text.empty() || Text == AllLinesText; }

} // namespace

// The values Ok gathers. They start as the setup's current ones, each check overwrites its own,
// and Store applies them only after every check has passed.
struct TGdPageSetupDialog::TChecked {
    TGdPrintGridRange Bounds;
    int Zoom = 0;
    double PaperWidthMM = 0;
    double PaperHeightMM = 0;
    int StartPage = 1;
    TGdPageMargins Margins;
};

// Sets ActivePage and ErrorField before calling OnShowField, so the view can switch to the field's
// page and focus it before the message box appears.
void TGdPageSetupDialog::FocusField(TPageSetupField Field)
{
    ActivePage = PageOfField(Field);
    FErrorField = Field;
    if (OnShowField) OnShowField(Field);
}

// A readable value of at least Min is accepted as it is. Otherwise the field is shown, the message
// names Default, and the text becomes Default; FieldEdited may then turn a -1 area count into
// AllLinesText. An emptied field refuses OK, while an unreadable or too small one is corrected and
// passes: a start page of "0" becomes the stored start page.
bool TGdPageSetupDialog::CheckInteger(TPageSetupField Field, int Default, int Min, int& Value)
{
    const std::optional<int> read = ReadCountText(Texts[Field]);
    if (read && *read >= Min) {
        Value = *read;
        return true;
    }
    FocusField(Field);
    FPrompts.ShowMessage(DefaultMessage(Default));
    const bool empty = Texts[Field].empty();
    Texts[Field] = Utf8ToWide(std::to_string(Default));
    FieldEdited(Field);
    Value = Default;
    return !empty;
}

// Works like CheckInteger for decimals. A value is accepted up to MaxPaperMM and either above 0
// (Positive) or from 0 up. With Positive, a paper width of "0" is replaced by "220" and passes,
// because the text was not empty.
bool TGdPageSetupDialog::CheckMillimetres(TPageSetupField Field, double Default, bool Positive, double& Value)
{
    const std::optional<double> read = ReadMillimetres(Texts[Field]);
    if (read && *read <= MaxPaperMM && (Positive ? *read > 0 : *read >= 0)) {
        Value = *read;
        return true;
    }
    FocusField(Field);
    FPrompts.ShowMessage(DefaultMessage(Default));
    const bool empty = Texts[Field].empty();
    Texts[Field] = FormatMillimetres(Default);
    Value = Default;
    return !empty;
}

bool TGdPageSetupDialog::CheckArea(TChecked& Values)
{
    // Walks AreaFields in table order. An empty or "all lines" count becomes -1 in either mode.
    // With FPrintAll set, no message is shown. Otherwise each field is checked with its stored
    // value as the default; a count accepts any integer (INT_MIN), while a start position must be
    // 0 or more.
    for (const auto& [field, value] : AreaFields) {
        const bool count = field == pfPrintRowCount || field == pfPrintColCount;
        // The pointer to member makes checked an alias of the field's member in Values.Bounds, so
        // CheckInteger writes straight into the bounds.
        int& checked = Values.Bounds.*value;
        if (count && IsAllLines(Texts[field])) {
            checked = -1;
        } else if (FPrintAll) {
            // The area's fields are off and unchecked; what cannot be read keeps its value.
            checked = ReadCountText(Texts[field]).value_or(checked);
        } else if (!CheckInteger(field, checked, count ? INT_MIN : 0, checked)) {
            // An emptied area field stops OK here. Corrections already made stay in the texts, but
            // nothing reaches the setup.
            return false;
        }
    }
    return true;
}

bool TGdPageSetupDialog::CheckZoom(TChecked& Values)
{
    // Both failing cases fall back to the setup's stored zoom rather than a constant.
    const int stored = FSetup.GetZoom();
    const WideString storedText = Utf8ToWide(std::to_string(stored));
    // An emptied zoom refuses OK after the stored value is put back in the field.
    if (Texts[pfZoom].empty()) {
        FocusField(pfZoom);
        FPrompts.ShowMessage(ZoomMessage(true, stored));
        Texts[pfZoom] = storedText;
        return false;
    }
    const std::optional<int> read = ReadCountText(Texts[pfZoom]);
    // An unreadable zoom is reported and corrected, but OK still goes on.
    if (!read) {
        FocusField(pfZoom);
        FPrompts.ShowMessage(ZoomMessage(false, stored));
        Texts[pfZoom] = storedText;
    }
    // A readable value outside MinZoom..MaxZoom is clamped without a message, and the field then
    // shows the clamped number; an unreadable one takes the stored zoom, which is clamped the same
    // way.
    Values.Zoom = std::clamp(read.value_or(stored), TGdCustomPageSetup::MinZoom, TGdCustomPageSetup::MaxZoom);
    Texts[pfZoom] = Utf8ToWide(std::to_string(Values.Zoom));
    return true;
}

bool TGdPageSetupDialog::Ok()
{
    // The checks run in this order, and so do their messages: area, zoom, titles, paper size,
    // start page, margins. The first refusal ends OK.
    TChecked values;
    values.Bounds = FSetup.GetPrintBounds();
    values.Margins = FSetup.GetMargins();
    values.PaperWidthMM = FSetup.GetPaperWidthMM();
    values.PaperHeightMM = FSetup.GetPaperHeightMM();
    if (!CheckArea(values) || !CheckZoom(values)) return false;
    for (const auto& [field, value] : TitleFields)
        if (!CheckInteger(field, values.Bounds.*value, 0, values.Bounds.*value)) return false;
    // The paper sides are checked only for a free-size paper. For a standard paper the stored
    // sides stay in values, and Store does not use them.
    if (PaperSizeEditable() && (!CheckMillimetres(pfPaperWidth, DefaultPaperSideMM, true, values.PaperWidthMM) ||
                                !CheckMillimetres(pfPaperHeight, DefaultPaperSideMM, true, values.PaperHeightMM)))
        return false;
    // The default is the stored start page, and Min 1 rejects 0.
    if (!CheckInteger(pfStartPage, FSetup.GetStartPageNumber(), 1, values.StartPage)) return false;
    // Each margin is read by its index, checked with the stored value as the default and 0
    // allowed, then written back at the same index.
    for (const auto& [field, index] : MarginFields) {
        double margin = values.Margins.Get(index);
        if (!CheckMillimetres(field, margin, false, margin)) return false;
        values.Margins.Set(index, margin);
    }
    // Reached only after every check has passed, so the setup never receives part of the values.
    Store(values);
    return true;
}

void TGdPageSetupDialog::Store(const TChecked& Values)
{
    // For a standard paper only the code is stored, and the checked sides are dropped.
    const int paper = SelectedPaperCode();
    if (paper == PaperSizeUser) {
        FSetup.SetPaperSize(PaperSizeUser);
        FSetup.SetPaperWidthMM(Values.PaperWidthMM);
        FSetup.SetPaperHeightMM(Values.PaperHeightMM);
    } else {
        FSetup.SetPaperSize(paper);
    }
    FSetup.SetOrientation(FLandscape ? TGdPrinterOrientation::poLandscape : TGdPrinterOrientation::poPortrait);

    FSetup.SetIsPrintGridLines(Checks[pcPrintGridLines]);
    FSetup.SetIsPrintGridBorders(Checks[pcPrintGridBorders]);
    FSetup.SetIsFitGridToPageWidth(Checks[pcFitGridToPageWidth]);
    FSetup.SetIsExtendGridToPageHeidht(Checks[pcExtendGridToPageHeight]);
    FSetup.SetPrint3DControls(Checks[pcPrint3DControls]);
    FSetup.SetPrintHiddenCells(Checks[pcPrintHiddenCells]);
    FSetup.SetPrintBackgroundImage(Checks[pcPrintBackgroundImage]);
    FSetup.SetMonochrome(Checks[pcMonochrome]);
    FSetup.SetZoom(Values.Zoom);
    // The whole range is replaced first, then IsPrintAll is set from the radio choice. The typed
    // area values are therefore stored even when printing everything.
    FSetup.GetPrintBounds() = Values.Bounds;
    FSetup.GetPrintBounds().IsPrintAll = FPrintAll;
    FSetup.SetStartPageNumber(Values.StartPage);
    // Custom numbering is used only when the start page differs from 1: 3 turns it on, 1 turns it
    // off.
    FSetup.SetUseStartPageNumber(Values.StartPage != 1);

    // The grids rebuild the setup's header, footer and report title lists.
    FGrids.Save(FSetup);

    FSetup.GetMargins() = Values.Margins;
    FSetup.SetCenterHorzAlign(Checks[pcCenterHorzAlign]);
    FSetup.SetCenterVertAlign(Checks[pcCenterVertAlign]);
    // The per-page counts are read here rather than in Ok. A text ReadCountText cannot read, or a
    // negative count, is stored as 0.
    FSetup.SetPageRowCount(std::max(ReadCountText(Texts[pfPageRowCount]).value_or(0), 0));
    FSetup.SetPageColCount(std::max(ReadCountText(Texts[pfPageColCount]).value_or(0), 0));
    FSetup.SetIsAutoPageHeight(Checks[pcAutoPageHeight]);
}
