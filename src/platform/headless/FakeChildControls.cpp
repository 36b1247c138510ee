#include "platform/headless/FakeChildControls.h"

#include "platform/headless/FakeWindowHost.h"

#include <algorithm>

namespace {

int ClampIndex(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count ? index : -1; }

} // namespace

TGdFakeChildLink::~TGdFakeChildLink()
{
    if (FHost != nullptr) FHost->Forget(this);
}

template <typename Interface>
void TGdFakeTextChild<Interface>::SetSelection(int start, int length)
{
    const int size = static_cast<int>(FText.size());
    FSelStart = std::clamp(start, 0, size);
    FSelLength = std::clamp(length, 0, size - FSelStart);
}

template <typename Interface>
void TGdFakeTextChild<Interface>::InsertText(const WideString& text)
{
    FText.replace(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength), text);
    FSelStart += static_cast<int>(text.size());
    FSelLength = 0;
    Changed();
}

template class TGdFakeTextChild<IGdTextControl>;
template class TGdFakeTextChild<IGdComboControl>;

void TGdFakeComboBox::SetItemIndex(int index)
{
    FItemIndex = ClampIndex(index, FItems.size());
    if (FItemIndex >= 0) SetText(FItems[static_cast<std::size_t>(FItemIndex)]);
}

void TGdFakePopupList::SetItems(const std::vector<WideString>& items)
{
    FItems = items;
    FItemIndex = ClampIndex(FItemIndex, FItems.size());
}

void TGdFakePopupList::SetItemIndex(int index) { FItemIndex = ClampIndex(index, FItems.size()); }

void TGdFakePopupList::ClickItem(int index)
{
    SetItemIndex(index);
    if (FItemIndex >= 0 && OnItemClick) OnItemClick(FItemIndex);
}

TGdFakePopupWindow::TGdFakePopupWindow(TGdControl& content)
    : FContent(content), FHost(std::make_unique<TGdFakeWindowHost>(content, TSize{0, 0}))
{
}

TGdFakePopupWindow::~TGdFakePopupWindow() = default;

void TGdFakePopupWindow::SetBounds(const TRect& bounds)
{
    TGdFakeChild<IGdPopupWindow>::SetBounds(bounds);
    FHost->SetScreenOrigin({bounds.Left, bounds.Top});
    FHost->Resize({bounds.Width(), bounds.Height()});
}
