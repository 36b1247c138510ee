/*
 * Implements a workbook sheet: a data grid whose formula registry is a TGdSheetFormulas built from
 * its control's manager, graph and engine, and which stays registered with the global sheet
 * manager while it lives. Caption, tab, position and picture changes are passed on to the control,
 * which keeps the sheet order and the picture list shared by its sheets. Each such call does
 * nothing while FControl is null. Destruction first takes the formulas out of the workbook, then
 * unregisters the sheet.
 */
#include "workbook/VelaGridSheet.h"

#include "workbook/GdGlobalSheetManager.h"
#include "workbook/GdSheetFormulas.h"
#include "workbook/VelaSheet.h"
#include "workbook/VelaSheetControl.h"

TVelaGridSheet::TVelaGridSheet(TVelaSheetControl& Control)
    : TGdCustomDataGrid([&Control](TGdCustomDataGrid& grid) {
          return PrepareSheetFormulas(
              std::make_unique<TGdSheetFormulas>(grid, Control.Manager(), Control.Graph(), Control.Engine()), grid,
              Control.Services().Prompts);
      }),
      FControl(&Control),
      FManager(Control.Manager()),
      FPictures(&Control.Pictures())
{
    ApplySheetServices(*this, Control.Services());
    SetOptions(GetOptions().Include(goUnequalRowHeight));
    SetOptionsEx(GetOptionsEx().Include(goxSupportFormula));
    SetRowCount(100);
    SetColCount(20);
    SetAutoRowHeight(true);
    SetIsProtected(false);
    SetBorderStyle(TGdBorderStyle::bsNone); // the control draws the frame
    // Fills the grid's default popup menu with the commander's commands.
    FCommander.FillMenu(GetDefaultPopupMenu());
    FManager.RegisterSheet(*this);
}

// The sheet's formulas and other sheets' ones let go of each other while the sheet still answers
// for its cells and areas.
TVelaGridSheet::~TVelaGridSheet()
{
    Formulas().LeaveWorkbook();
    FManager.UnregisterSheet(*this);
}

// The static_cast relies on the formula host being the TGdSheetFormulas that the constructor's
// factory built.
TGdSheetFormulas& TVelaGridSheet::Formulas() const { return static_cast<TGdSheetFormulas&>(*GetFormulaHost()); }

void TVelaGridSheet::SetCaption(const WideString& Caption)
{
    // The control is told even when the caption is unchanged, unlike SetTabVisible, which returns
    // early on an equal value.
    FCaption = Caption;
    if (FControl) FControl->SheetCaptionChanged(*this);
}

void TVelaGridSheet::SetTabVisible(bool Visible)
{
    if (FTabVisible == Visible) return;
    FTabVisible = Visible;
    if (FControl) FControl->SheetTabVisibilityChanged(*this);
}

void TVelaGridSheet::SetSheetControl(TVelaSheetControl& Control)
{
    if (FControl) FControl->MoveSheetToControl(*this, Control);
}

int TVelaGridSheet::GetSheetIndex() const { return FControl ? FControl->IndexOfSheet(*this) : -1; }

void TVelaGridSheet::SetSheetIndex(int Index)
{
    if (FControl) FControl->MoveSheet(*this, Index);
}

int TVelaGridSheet::GetGlobalSheetIndex() const { return FManager.IndexOf(*this); }

int TVelaGridSheet::TabPosition() const
{
    // TabShown is false when the sheet is detached or its tab is hidden, which also ensures that
    // FControl is non-null in the loop below.
    if (!TabShown()) return -1;
    int position = 0;
    for (int i = 0; i < FControl->SheetCount(); ++i) {
        const TVelaGridSheet& sheet = FControl->Sheets(i);
        if (&sheet == this) return position;
        // The bool adds 0 or 1, so only shown tabs are counted; with sheets A shown, B hidden and
        // C shown, C gets 1.
        position += sheet.TabShown();
    }
    return -1;
}

int TVelaGridSheet::ImageCount() const { return FPictures->Count(); }

const TGdPicture* TVelaGridSheet::Images(int Index) const { return FPictures->At(Index); }

int TVelaGridSheet::AddImage(std::optional<TGdPicture> Picture) { return FPictures->Add(std::move(Picture)); }

void TVelaGridSheet::ReplaceImage(int Index, std::optional<TGdPicture> Picture)
{
    // Replacing, clearing and removing tell the control that the pictures changed; AddImage does
    // not.
    FPictures->Replace(Index, std::move(Picture));
    if (FControl) FControl->PicturesChanged();
}

void TVelaGridSheet::ClearImages()
{
    FPictures->Clear();
    if (FControl) FControl->PicturesChanged();
}

void TVelaGridSheet::RemoveLastImage()
{
    FPictures->RemoveLast();
    if (FControl) FControl->PicturesChanged();
}

void TVelaGridSheet::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && FControl && FControl->IsPickingOn(*this)) {
        // Zeroing Key marks it as handled, and returning skips the base handler, so the grid never
        // sees this Enter.
        Key = 0;
        FControl->EndRangePicking();
        return;
    }
    TGdCustomDataGrid::KeyDown(Key, Shift);
}
