// Renaming a tab in an edit box laid over it.
#include "workbook/GdTabScrollControl.h"

namespace {

// Where the edit sits inside its tab: clear of the slanted edges and the top line.
constexpr int EditLeftInset = 12;
constexpr int EditRightInset = 8;
constexpr int EditTop = 2;

} // namespace

IGdTextControl& TGdTabScrollControl::RenameEdit()
{
    if (FRenameEdit == nullptr) {
        FRenameEdit = Host()->CreateEdit(false);
        FRenameEdit->OnChange = [this] {
            // The tab widens or narrows with the text.
            if (IsRenaming()) UpdateLayout();
        };
        FRenameEdit->OnKeyDown = [this](TVirtualKey& Key, TShiftState) {
            if (Key == VK_RETURN) {
                Key = 0;
                CommitRename();
            } else if (Key == VK_ESCAPE) {
                Key = 0;
                CancelRename();
            }
        };
    }
    return *FRenameEdit;
}

bool TGdTabScrollControl::IsRenaming() const { return FRenameEdit != nullptr && FRenameEdit->IsVisible(); }

void TGdTabScrollControl::StartRename()
{
    if (Host() == nullptr || !IsSheetTab(FTabIndex) || IsRenaming()) return;
    IGdTextControl& edit = RenameEdit();
    const WideString& caption = FTabs[static_cast<std::size_t>(FTabIndex)].Caption;
    edit.SetFont(FFont);
    edit.SetText(caption);
    edit.SetSelection(0, static_cast<int>(caption.size()));
    edit.SetVisible(true);
    UpdateLayout();
    edit.SetFocus();
}

void TGdTabScrollControl::PlaceRenameEdit()
{
    const int left = TabLeft(FTabIndex);
    FRenameEdit->SetBounds({left + EditLeftInset, EditTop, left + TabWidth(FTabIndex) - EditRightInset, ClientHeight() - 1});
}

bool TGdTabScrollControl::CommitRename()
{
    if (!IsRenaming()) return true;
    const int position = FTabIndex;
    const WideString text = FRenameEdit->GetText();
    bool accept = true;
    if (OnRename) OnRename(position, text, accept);
    // The owner's handler may have ended the rename itself (by changing the tabs).
    if (!IsRenaming()) return true;
    if (!accept) {
        FRenameEdit->SetFocus();
        return false;
    }
    FTabs[static_cast<std::size_t>(position)].Caption = text;
    EndRename();
    return true;
}

void TGdTabScrollControl::CancelRename()
{
    if (IsRenaming()) EndRename();
}

void TGdTabScrollControl::EndRename()
{
    FRenameEdit->SetVisible(false);
    UpdateLayout();
    if (OnRenameEnded) OnRenameEnded();
}
