#include "platform/headless/FakeChildControls.h"

#include "platform/headless/FakeWindowHost.h"

#include <algorithm>
#include <type_traits>

namespace {

// Out of range gives -1 rather than the nearest index: index 5 with 3 items gives -1.
int ClampIndex(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count ? index : -1; }

} // namespace

TGdFakeChildLink::~TGdFakeChildLink()
{
    // A link whose host is set tells that host to drop it on destruction.
    if (FHost != nullptr) FHost->Forget(this);
}

template <typename Interface>
void TGdFakeTextChild<Interface>::SetSelection(int start, int length)
{
    const int size = static_cast<int>(FText.size());
    // For example, with 5 characters, SetSelection(3, 10) gives start 3 and length 2.
    FSelStart = std::clamp(start, 0, size);
    FSelLength = std::clamp(length, 0, size - FSelStart);
}

template <typename Interface>
void TGdFakeTextChild<Interface>::InsertText(const WideString& text)
{
    // Replaces the selection and leaves the caret after the inserted text. Changed runs even when
    // the text and selection are both empty.
    FText.replace(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength), text);
    FSelStart += static_cast<int>(text.size());
    FSelLength = 0;
    Changed();
}

template <typename Interface>
bool TGdFakeTextChild<Interface>::CaretOnFirstLine() const
{
    // The caret is on the first line when no line break comes before the selection start.
    return FText.substr(0, static_cast<std::size_t>(FSelStart)).find(u'\n') == WideString::npos;
}

template <typename Interface>
bool TGdFakeTextChild<Interface>::CaretOnLastLine() const
{
    // The search starts at the end of the selection, so a selection reaching into a later line
    // counts from there.
    return FText.find(u'\n', static_cast<std::size_t>(FSelStart + FSelLength)) == WideString::npos;
}

template <typename Interface>
void TGdFakeTextChild<Interface>::PressKey(TVirtualKey key, TShiftState shift)
{
    // The switch acts on key after OnKeyDown has run, while OnKeyUp is given pressed, the value
    // saved before.
    const TVirtualKey pressed = key;
    if (this->OnKeyDown) this->OnKeyDown(key, shift);
    const int size = static_cast<int>(FText.size());
    switch (key) {
    // With a selection, Left collapses to its start and Right to its end; otherwise the caret
    // moves one place, and SetSelection keeps it within the text.
    case VK_LEFT: SetSelection(FSelLength > 0 ? FSelStart : FSelStart - 1, 0); break;
    case VK_RIGHT: SetSelection(FSelLength > 0 ? FSelStart + FSelLength : FSelStart + 1, 0); break;
    case VK_HOME: SetSelection(0, 0); break;
    case VK_END: SetSelection(size, 0); break;
    case VK_BACK:
        // With no selection, Back first selects the character before the caret. At the start of
        // the text nothing is selected, and InsertText only calls Changed.
        if (FSelLength == 0 && FSelStart > 0) SetSelection(FSelStart - 1, 1);
        InsertText({});
        break;
    case VK_DELETE:
        // At the end of the text, SetSelection clamps the length to 0, so nothing is deleted.
        if (FSelLength == 0) SetSelection(FSelStart, 1);
        InsertText({});
        break;
    case VK_RETURN:
        // Single-line text ignores Return.
        if (FMultiLine) InsertText(u"\n");
        break;
    default: break;
    }
    TVirtualKey released = pressed;
    if (this->OnKeyUp) this->OnKeyUp(released, shift);
}

// The member templates are defined in this file, so both interface variants are instantiated here.
template class TGdFakeTextChild<IGdTextControl>;
template class TGdFakeTextChild<IGdComboControl>;

void TGdFakeComboBox::SetItemIndex(int index)
{
    // An invalid index sets -1 and leaves the text as it was.
    FItemIndex = ClampIndex(index, FItems.size());
    if (FItemIndex >= 0) SetText(FItems[static_cast<std::size_t>(FItemIndex)]);
}

void TGdFakeComboBox::ChooseItem(int index)
{
    SetItemIndex(index);
    FDropped = false;
    // The list is closed whatever the index, but OnSelect runs only for a valid item.
    if (FItemIndex >= 0 && OnSelect) OnSelect(FItemIndex);
}

void TGdFakePopupList::SetItems(const std::vector<WideString>& items)
{
    FItems = items;
    // The current index survives only if it is still inside the new list.
    FItemIndex = ClampIndex(FItemIndex, FItems.size());
}

void TGdFakePopupList::SetItemIndex(int index) { FItemIndex = ClampIndex(index, FItems.size()); }

void TGdFakePopupList::SetTopIndex(int index)
{
    // Visible rows are the bounds height divided by the item height, with both at least 1. Height
    // 100 and item height 20 give 5 rows, so with 12 items the top index is at most 7.
    const int rows = std::max(1, GetBounds().Height() / std::max(1, FItemHeight));
    FTopIndex = std::clamp(index, 0, std::max(0, static_cast<int>(FItems.size()) - rows));
}

void TGdFakePopupList::ClickItem(int index)
{
    SetItemIndex(index);
    if (FItemIndex >= 0 && OnItemClick) OnItemClick(FItemIndex);
}

template <typename Interface>
TGdFakeControlWindow<Interface>::TGdFakeControlWindow(TGdControl& content)
    : FContent(content), FHost(std::make_unique<TGdFakeWindowHost>(content, TSize{0, 0}))
{
}

template <typename Interface>
TGdFakeControlWindow<Interface>::~TGdFakeControlWindow() = default;

template <typename Interface>
void TGdFakeControlWindow<Interface>::SetBounds(const TRect& bounds)
{
    TGdFakeChild<Interface>::SetBounds(bounds);
    // For a child window the corner is converted through the parent host's ClientToScreen; for a
    // pop-up it is passed on unchanged as the screen origin.
    TPoint origin{bounds.Left, bounds.Top};
    if constexpr (std::is_same_v<Interface, IGdChildWindow>)
        if (const TGdFakeWindowHost* parent = this->LinkedHost()) origin = parent->ClientToScreen(origin);
    FHost->SetScreenOrigin(origin);
    FHost->Resize({bounds.Width(), bounds.Height()});
}

// Both window variants are instantiated here because the members are defined in this file.
template class TGdFakeControlWindow<IGdPopupWindow>;
template class TGdFakeControlWindow<IGdChildWindow>;
