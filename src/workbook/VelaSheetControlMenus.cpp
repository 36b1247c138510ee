// The menu the sheets of a workbook show on a right click: the workbook's, or each sheet's own.
#include "workbook/VelaSheetControl.h"

void TVelaSheetControl::SetPopupMenu(TGdPopupMenu* Menu)
{
    // The old menu is kept so sheets still showing it can get their own back, while sheets with
    // another menu are left alone.
    const TGdPopupMenu* old = FPopupMenu;
    FPopupMenu = Menu;
    for (const auto& sheet : FSheets) ApplyPopupMenuToSheet(*sheet, old);
}

void TVelaSheetControl::SetDefaultPopupMenu(TGdPopupMenu* Menu)
{
    const TGdPopupMenu* old = FDefaultPopupMenu;
    FDefaultPopupMenu = Menu;
    // Only a PopupMenu that is still the previous default follows the new one; a menu set
    // otherwise stays.
    if (FShowDefaultPopupMenu && FPopupMenu == old) SetPopupMenu(Menu);
}

void TVelaSheetControl::SetShowDefaultPopupMenu(bool Show)
{
    FShowDefaultPopupMenu = Show;
    if (Show)
        SetPopupMenu(FDefaultPopupMenu);
    else if (FPopupMenu && FPopupMenu == FDefaultPopupMenu)
        SetPopupMenu(nullptr);
}

void TVelaSheetControl::ApplyPopupMenuToSheet(TVelaGridSheet& Sheet, const TGdPopupMenu* Old) const
{
    if (FPopupMenu) {
        Sheet.SetShowDefaultPopupMenu(false);
        Sheet.SetPopupMenu(FPopupMenu);
    } else if (Old && Sheet.GetPopupMenu() == Old) {
        Sheet.SetShowDefaultPopupMenu(true);
    }
}
