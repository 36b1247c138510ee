/*
 * Backs the locate dialog. PrepareLocate or FollowSheetControl keep the workbook and list its
 * sheet captions. Locate trims the address, finds the chosen sheet by caption, reads the address
 * with ReadSheetAddress, and selects the range, making that sheet active if needed.
 */
#include "app/LocateCellDlg.h"

#include "app/LocateAddress.h"
#include "platform/GdPrompts.h"
#include "workbook/VelaSheetControl.h"

namespace {

const char16_t* const NoSheetMessage = u"没有工作表,请检查！";

WideStringView Trimmed(WideStringView Text)
{
    // Trims spaces, tabs, CR, LF and the ideographic space U+3000 at both ends.
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000'; };
    while (!Text.empty() && space(Text.front())) Text.remove_prefix(1);
    while (!Text.empty() && space(Text.back())) Text.remove_suffix(1);
    return Text;
}

} // namespace

bool TLocateCellDlg::PrepareLocate(TVelaSheetControl* Control)
{
    if (!Control || !Control->GetActiveSheet()) {
        FPrompts.ShowMessage(NoSheetMessage);
        return false;
    }
    FollowSheetControl(Control);
    return true;
}

void TLocateCellDlg::FollowSheetControl(TVelaSheetControl* Control)
{
    // A workbook without an active sheet is kept as none, with an empty sheet list and SheetIndex
    // 0.
    FControl = Control && Control->GetActiveSheet() ? Control : nullptr;
    FSheetNames.clear();
    SheetIndex = 0;
    if (!FControl) return;
    for (int i = 0; i < Control->SheetCount(); ++i) FSheetNames.push_back(Control->Sheets(i).GetCaption());
    // The active sheet's position in the list just built becomes the chosen one.
    SheetIndex = Control->IndexOfSheet(*Control->GetActiveSheet());
}

bool TLocateCellDlg::Locate()
{
    const WideStringView text = Trimmed(Address);
    // An address of only blanks returns false with no message.
    if (text.empty()) return false;
    // By name: sheets may have moved since the list was made.
    TVelaGridSheet* sheet = FControl && SheetIndex >= 0 && SheetIndex < static_cast<int>(FSheetNames.size())
                                ? FControl->SheetByName(FSheetNames[static_cast<std::size_t>(SheetIndex)])
                                : nullptr;
    // No workbook, an index outside the list, or a caption no longer found all end here.
    if (!sheet) {
        FPrompts.ShowMessage(NoSheetMessage);
        return false;
    }
    const TSheetAddress address = ReadSheetAddress(*sheet, text);
    if (!address.Range) {
        FPrompts.ShowError(address.Error);
        return false;
    }
    // The sheet is activated only when it is not already active.
    if (FControl->GetActiveSheet() != sheet) FControl->SetActiveSheet(sheet);
    TGdGridSelection& selection = sheet->GetSelection();
    // The current cell goes to the top-left corner first, then the selection is extended to the
    // bottom-right.
    selection.SetCurrent({address.Range->Left, address.Range->Top});
    selection.ExtendTo({address.Range->Right, address.Range->Bottom});
    return true;
}
