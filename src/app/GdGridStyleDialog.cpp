/*
 * Runs the format cells dialog over the sheet's selection. The constructor decides whether the
 * last page exists and clamps the opening page; it loads no page. Only ActivatePage loads a page,
 * once, marking it in FLoaded, and the border page's lines live in FBorders from then on. Ok
 * validates loaded pages in the order number, font, other, stopping at the first refusal. Only
 * then does Ok run ApplyPages inside RunCellFormatStep, which writes every loaded page.
 * ShowCellFormatDialog wraps a dialog around a view run.
 */
#include "app/GdGridStyleDialog.h"

#include "app/GdBorderCells.h"
#include "app/GdCellFormatStep.h"
#include "app/GdNumberPageCells.h"
#include "app/GdSelectionAttribute.h"
#include "app/VelaDialogViews.h"
#include "cells/GdDataGrid.h"
#include "platform/GdError.h"
#include "platform/GdPrompts.h"

namespace {

// For example, a single range A1:A1 gives true, an unmerged single range A1:B2 gives false, and
// any two ranges give false.
bool OneCellOrOneMerge(TGdCustomGrid& Sheet)
{
    const TGdGridSelection& selection = Sheet.GetSelection();
    if (selection.GetRangeCount() != 1) return false;
    const TRect rect = selection.GetInclusiveRect();
    // The inclusive rectangle holds one cell when its corners coincide.
    return (rect.Left == rect.Right && rect.Top == rect.Bottom) || selection.IsMergedArea();
}

} // namespace

TGdGridStyleDialog::TGdGridStyleDialog(IGdPrompts& Prompts, TGdCustomDataGrid& Sheet, int PageIndex)
    : FPrompts(Prompts), FSheet(Sheet), FHasOtherPage(OneCellOrOneMerge(Sheet))
{
    // FHasOtherPage is already set by the initializer list, so PageCount is valid here. For
    // example, PageIndex 7 on a selection without the last page gives PageCount 7, and the dialog
    // opens on page 0.
    FActivePage = PageIndex >= 0 && PageIndex < PageCount() ? PageIndex : 0;
}

void TGdGridStyleDialog::ActivatePage(int Index)
{
    // Out-of-range indexes are ignored; index 7 exists only when the last page does.
    if (Index < 0 || Index >= PageCount()) return;
    FActivePage = Index;
    if (!IsLoaded(Index)) Load(Index);
}

void TGdGridStyleDialog::Load(int Page)
{
    // The page is marked loaded before its controls are filled, and it is never reloaded. Ok and
    // ApplyPages skip pages never shown, so their cells keep their values.
    FLoaded[static_cast<std::size_t>(Page)] = true;
    switch (Page) {
    case spNumber: Number.Load(SelectionFormatText(FSheet, FHelper)); break;
    case spAlignment: Alignment.Load(FSheet, FHelper); break;
    case spFont: Font.Load(FSheet, FHelper); break;
    // Until this runs, FBorders is empty, which is why each border handler below checks it first.
    case spBorder: FBorders = ReadSelectionBorders(FSheet); break;
    case spFill: Fill.Load(FSheet); break;
    case spCellType:
        // The wrap box shows the alignment page's box when the user clicked it, else the cells.
        CellType.Load(FSheet, FHelper,
                      Alignment.Wrap.Changed ? std::optional<bool>(Alignment.Wrap.IsChecked())
                                             : UniformStyleAttribute<bool>(FSheet, FHelper, TGdStyleGroup::sgAlignment,
                                                                           [](const TGdGridStyle& style) { return style.WrapText(); }));
        break;
    case spProtection: Protection.Load(FSheet, FHelper); break;
    case spOther: Other.Load(FSheet); break;
    default: break;
    }
}

TGdFormattedValue TGdGridStyleDialog::NumberSample() const
{
    const TGdGridSelection& selection = FSheet.GetSelection();
    const TGdCell* cell = FSheet.FindCell(selection.GetCurCol(), selection.GetCurRow());
    // When no cell exists at the current position, the sample is an empty value.
    if (!cell) return {};
    double number = 0;
    // A numeric cell is sampled as its number with empty text; any other cell is sampled by its
    // text alone.
    if (cell->TryGetNumber(number)) return Number.Sample(number, {});
    return Number.Sample(std::nullopt, cell->GetText());
}

void TGdGridStyleDialog::ClickWrap()
{
    Alignment.Wrap.Click();
    CellType.FollowWrap(Alignment.Wrap.IsChecked());
}

void TGdGridStyleDialog::SelectLineStyle(int Entry)
{
    // Entries outside 0-13 are ignored, so the entry stays set once given.
    if (Entry >= 0 && Entry < BorderLineStyleEntries) FLineStyleEntry = Entry;
}

// The entry number is used directly as the line style byte; for example, entry 5 draws style 5.
// FLineStyleEntry starts at 1 and is never cleared, so value_or(1) only covers an empty optional.
std::uint8_t TGdGridStyleDialog::CurrentLineStyle() const { return static_cast<std::uint8_t>(FLineStyleEntry.value_or(1)); }

void TGdGridStyleDialog::ToggleBorderLine(int Index)
{
    // Before the border page is shown, and for indexes outside BorderLineCount, the toggle does
    // nothing.
    if (FBorders && Index >= 0 && Index < BorderLineCount) FBorders->Toggle(Index, CurrentLineStyle(), FBorderColor);
}

void TGdGridStyleDialog::SetOuterBorders()
{
    if (FBorders) FBorders->SetOuter(CurrentLineStyle(), FBorderColor);
}

void TGdGridStyleDialog::SetInnerBorders()
{
    if (FBorders) FBorders->SetInner(CurrentLineStyle(), FBorderColor);
}

void TGdGridStyleDialog::ClearBorders()
{
    if (FBorders) FBorders->ClearAll();
}

bool TGdGridStyleDialog::Refuse(int Page, const WideString& Message)
{
    // Setting both the error page and the active page lets the view show the page to correct.
    // Refuse is reached only for loaded pages, so that page needs no loading.
    FErrorPage = Page;
    FActivePage = Page;
    FPrompts.ShowError(Message);
    return false;
}

bool TGdGridStyleDialog::Ok()
{
    // ErrorPage goes back to -1 on each attempt, so it names only the refusal from this call.
    FErrorPage = -1;
    if (IsLoaded(spNumber)) {
        // FormatToApply is called only so that an invalid number format throws here, before any
        // cell is written.
        try {
            (void)Number.FormatToApply();
        } catch (const EGdError& error) {
            return Refuse(spNumber, error.Message());
        }
    }
    if (IsLoaded(spFont))
        if (const auto message = Font.Refusal()) return Refuse(spFont, *message);
    if (FHasOtherPage && IsLoaded(spOther))
        if (const auto message = Other.Refusal(FSheet)) return Refuse(spOther, *message);
    try {
        // All writes of ApplyPages run inside one step.
        RunCellFormatStep(FSheet, [this] { ApplyPages(); });
    } catch (const EGdError& error) {
        // The step was rolled back: the cells and the history are as they were.
        FPrompts.ShowError(error.Message());
        return false;
    }
    // The grid is repainted only after a successful step.
    FSheet.InvalidateGrid();
    return true;
}

void TGdGridStyleDialog::ApplyPages()
{
    if (IsLoaded(spNumber)) ApplyNumberPage(Number, FSheet);
    // The cell type page is applied before the alignment page so that the alignment page knows
    // whether the wrap flag was already written.
    const bool wrapWritten = IsLoaded(spCellType) && CellType.Apply(FSheet, FHelper);
    if (IsLoaded(spAlignment)) Alignment.Apply(FSheet, wrapWritten);
    if (IsLoaded(spFont)) Font.Apply(FSheet);
    // Border lines are written only when the user changed them, not merely because the page was
    // shown.
    if (FBorders && FBorders->Changed()) ApplyBorders(*FBorders, FSheet);
    if (IsLoaded(spFill)) Fill.Apply(FSheet);
    if (IsLoaded(spProtection)) Protection.Apply(FSheet);
    if (FHasOtherPage && IsLoaded(spOther)) Other.Apply(FSheet);
}

bool ShowCellFormatDialog(IVelaDialogViews& Views, IGdPrompts& Prompts, TGdCustomDataGrid& Sheet, int& PageIndex)
{
    TGdGridStyleDialog dialog(Prompts, Sheet, PageIndex);
    const bool ok = Views.RunCellFormat(dialog);
    // PageIndex is updated on cancel as well as on OK, so the next run opens on the last page
    // shown.
    PageIndex = dialog.ActivePage();
    return ok;
}
