#include "cells/GdComboBoxCell.h"

#include "cells/GdCellGlyphs.h"
#include "cells/GdDataCell.h"
#include "grid/GXGrid.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"

#include <algorithm>

namespace {

constexpr int ListFrame = 4; // the list's border and inner margin, top and bottom together

// The next index from Index by Delta, wrapping at both ends; from none, Up gives the last item.
int Wrapped(int Index, int Delta, int Count)
{
    if (Index < 0 || Index >= Count) return Delta > 0 ? 0 : Count - 1;
    return (Index + Delta + Count) % Count;
}

} // namespace

// The list goes with the cell (its callbacks reach only this cell).
TGdComboBoxCell::~TGdComboBoxCell() = default;

const std::vector<WideString>& TGdComboBoxCell::OfferedItems() const
{
    if (FItems.Count() > 0) return FItems.All();
    static const std::vector<WideString> none;
    const std::vector<WideString>* column = GetGrid().GetColumnCellItems(GetCol(), GetRow());
    return column ? *column : none;
}

WideString TGdComboBoxCell::ItemText(int Index) const
{
    const std::vector<WideString>& items = List() ? List()->GetItems() : OfferedItems();
    return Index >= 0 && Index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(Index)] : WideString();
}

bool TGdComboBoxCell::EditorShowsCell() const
{
    TGdCustomGrid& grid = GetGrid();
    return grid.IsEditing() && grid.GetInplaceEditor().GetCell() == this;
}

void TGdComboBoxCell::Clear(bool ViaCommand, bool ClearStyle)
{
    FItemIndex = -1;
    TGdBaseBtnCell::Clear(ViaCommand, ClearStyle);
}

// Editing started otherwise than by Enter: Enter now commits.
void TGdComboBoxCell::EditorShown()
{
    FEntered = false;
    FCompletion.Reset();
    if (FAllowInput) AttachEditor(*this);
}

bool TGdComboBoxCell::EditorHidden(bool Commit)
{
    CloseUp(false);
    return TGdBaseBtnCell::EditorHidden(Commit);
}

bool TGdComboBoxCell::WantSpecialKey(TVirtualKey Key) const
{
    if (FDroppedDown) return Key == VK_UP || Key == VK_DOWN || Key == VK_RETURN || Key == VK_ESCAPE;
    return Key == VK_RETURN || TGdBaseBtnCell::WantSpecialKey(Key);
}

void TGdComboBoxCell::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (FDroppedDown && ListKey(Key)) {
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && FEntered) {
        Key = 0;
        DropDown();
        return;
    }
    TGdBaseBtnCell::KeyDown(Key, Shift);
}

bool TGdComboBoxCell::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!TGdBaseBtnCell::MouseDown(Button, Shift, X, Y)) return false;
    ButtonClick();
    return true;
}

void TGdComboBoxCell::ButtonClick()
{
    if (FDroppedDown)
        CloseUp(false);
    else
        DropDown();
}

void TGdComboBoxCell::CancelMode()
{
    CloseUp(false);
    TGdBaseBtnCell::CancelMode();
}

void TGdComboBoxCell::DoExit()
{
    FEntered = false;
    CloseUp(false);
    TGdBaseBtnCell::DoExit();
}

void TGdComboBoxCell::DropDown()
{
    if (FDroppedDown || !TGdBaseBtnCell::CanEdit()) return;
    FEntered = false;
    if (FAllowInput) GetGrid().ShowEditor();
    if (!GetGrid().Host()) return;
    FValueBefore = GetValue();
    ShowList();
}

// The list under the button: as many rows as DropDownCount asks (fewer for fewer items), at
// least as wide as the cell and wide enough for the widest item.
void TGdComboBoxCell::ShowList()
{
    TGdCustomGrid& grid = GetGrid();
    IGdWindowHost& host = *grid.Host();
    FList = host.CreatePopupList();
    IGdListControl& list = *FList;
    list.OnItemClick = [this](int index) {
        if (FDroppedDown) {
            FList->SetItemIndex(index);
            CloseUp(true);
        }
    };
    list.OnCancel = [this] { CloseUp(false); };
    const std::vector<WideString>& items = OfferedItems();
    TGdFont font = GetFont();
    list.SetFont(font);
    list.SetItems(items);
    const int count = static_cast<int>(items.size());
    const int rows = std::max(1, FDropDownCount);
    const int height = list.ItemHeight() * std::min(rows, count) + ListFrame;
    int widest = 0;
    const IGdTextMetrics& metrics = grid.GetTextMetrics();
    for (const WideString& item : items) widest = std::max(widest, metrics.TextWidth(font, item));
    const TRect cell = grid.CellInsideRect(GetCol(), GetRow());
    const int chrome = ListFrame / 2 + host.SystemMetric(TGdSystemMetric::smCxVScroll);
    const int width = std::max(cell.Width(), widest + ListFrame + chrome);
    list.SetBounds(DropDownBounds({width, height}));
    WideString text;
    if (EditorShowsCell())
        text = grid.GetInplaceEditor().GetText();
    else
        text = GetText();
    list.SetItemIndex(IndexOfText(items, text));
    FDroppedDown = true;
    list.SetVisible(true);
}

void TGdComboBoxCell::CloseUp(bool Accept)
{
    if (!FDroppedDown) return;
    FDroppedDown = false;
    const int index = FList ? FList->GetItemIndex() : -1;
    // Hidden, not freed: this may run inside one of the list's own callbacks. The next list or
    // the cell's end frees it.
    if (FList) FList->SetVisible(false);
    if (Accept && index >= 0) {
        SelectItem(index);
        // A choice ends the typing too: the editor commits it as one step.
        if (EditorShowsCell()) GetGrid().HideEditor(true);
    }
    RecordSession();
}

void TGdComboBoxCell::RecordSession()
{
    const TGdVariant after = GetValue();
    if (after == FValueBefore) return;
    const WideString text = GetText();
    SetValue(FValueBefore);
    GetGrid().InputCellValue(*this, text, {}, [this, after] { SetValue(after); });
}

void TGdComboBoxCell::SelectItem(int Index)
{
    FItemIndex = Index;
    if (GetGrid().IsLoading()) return;
    const WideString text = ItemText(Index);
    if (EditorShowsCell()) {
        TGdEditor& editor = GetGrid().GetInplaceEditor();
        editor.SetText(text);
        editor.GetControl().Edit().SetSelection(0, static_cast<int>(text.size()));
    } else {
        SetAsWideString(text);
    }
}

bool TGdComboBoxCell::ListKey(TVirtualKey Key)
{
    switch (Key) {
    case VK_UP: StepItem(-1); return true;
    case VK_DOWN: StepItem(1); return true;
    case VK_RETURN: CloseUp(true); return true;
    case VK_ESCAPE: CloseUp(false); return true;
    default: return false;
    }
}

// Up and Down: through the open list (its highlight moves and the item is taken), else through
// the cell's own items. Nothing without items.
void TGdComboBoxCell::StepItem(int Delta)
{
    if (IGdListControl* list = List()) {
        const int count = static_cast<int>(list->GetItems().size());
        if (count == 0) return;
        const int index = Wrapped(list->GetItemIndex(), Delta, count);
        list->SetItemIndex(index);
        SelectItem(index);
        return;
    }
    const int count = static_cast<int>(OfferedItems().size());
    if (count == 0) return;
    SelectItem(Wrapped(FItemIndex, Delta, count));
}

void TGdComboBoxCell::EditorKeyDown(TVirtualKey& Key, TShiftState)
{
    if (FDroppedDown && ListKey(Key)) {
        Key = 0;
    } else if (Key == VK_UP || Key == VK_DOWN) {
        StepItem(Key == VK_UP ? -1 : 1);
        Key = 0;
    }
}

// Completion: the first item starting with the typed text (case counts) fills the editor, the
// part not typed selected so that typing goes on over it.
bool TGdComboBoxCell::MouseWheel(int Delta)
{
    IGdListControl* list = List();
    if (!list) return false;
    const IGdWindowHost* host = GetGrid().Host();
    const int lines = host ? std::max(1, host->SystemMetric(TGdSystemMetric::smWheelScrollLines)) : 3;
    list->SetTopIndex(list->GetTopIndex() - Delta * lines / WheelDelta);
    return true;
}

void TGdComboBoxCell::EditorChar(char16_t Key)
{
    if (Key == u'\b' || !EditorShowsCell()) return;
    TGdEditor& editor = GetGrid().GetInplaceEditor();
    const WideString typed = editor.GetText();
    const std::vector<WideString>& items = List() ? List()->GetItems() : OfferedItems();
    FItemIndex = FCompletion.Complete(items, typed);
    if (FItemIndex < 0) return;
    const WideString& item = items[static_cast<std::size_t>(FItemIndex)];
    if (IGdListControl* list = List()) list->SetItemIndex(FItemIndex);
    editor.SetText(item);
    editor.GetControl().Edit().SetSelection(static_cast<int>(typed.size()), static_cast<int>(item.size() - typed.size()));
}

void TGdDropDownListCell::Clear(bool ViaCommand, bool ClearStyle)
{
    if (!ViaCommand) TGdComboBoxCell::Clear(false, ClearStyle);
}

TGdCellSettings TGdComboBoxCell::GetSettings() const
{
    TGdCellSettings settings;
    settings.Items = FItems.All();
    const TGdComboSettings own{FAllowInput, FItemIndex, FDropDownCount};
    if (own != DefaultSettings()) settings.Combo = own;
    return settings;
}

void TGdComboBoxCell::ApplySettings(const TGdCellSettings& Settings)
{
    FItems.Assign(Settings.Items);
    const TGdComboSettings own = Settings.Combo.value_or(DefaultSettings());
    FAllowInput = own.AllowInput;
    FItemIndex = own.ItemIndex;
    FDropDownCount = own.DropDownCount;
}
