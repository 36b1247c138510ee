/*
 * Implements the menu item tree. Each item owns its children through unique_ptr in a vector and
 * records its parent when Insert creates it. Items, Insert and Delete check their index with
 * CheckIndex. The path helpers split a '\'-separated path with SplitMenuPath and walk it one level
 * at a time with Find.
 */
#include "platform/GdPopupMenu.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <string>
#include <utility>

namespace {

// Index must lie within 0 .. Count - 1.
void CheckIndex(int Index, int Count)
{
    if (Index < 0 || Index >= Count) throw EGdRangeError(u"菜单项序号超出范围: " + Utf8ToWide(std::to_string(Index)));
}

} // namespace

std::vector<WideStringView> SplitMenuPath(WideStringView Path)
{
    std::vector<WideStringView> parts;
    while (true) {
        // A path without '\' gives one part, the whole path; an empty path gives one empty part,
        // and a trailing '\' adds an empty last part. The parts are views into Path, so they last
        // only as long as its characters.
        const std::size_t end = Path.find(u'\\');
        parts.push_back(Path.substr(0, end));
        if (end == WideStringView::npos) return parts;
        Path.remove_prefix(end + 1);
    }
}

TGdMenuItem::TGdMenuItem(WideString Text) : Caption(std::move(Text)) {}

TGdMenuItem::~TGdMenuItem() = default;

TGdMenuItem& TGdMenuItem::Items(int Index) const
{
    CheckIndex(Index, Count());
    return *FItems[static_cast<std::size_t>(Index)];
}

TGdMenuItem& TGdMenuItem::Add(WideString Text) { return Insert(Count(), std::move(Text)); }

TGdMenuItem& TGdMenuItem::Insert(int Index, WideString Text)
{
    // Count + 1 lets Index equal Count, which appends.
    CheckIndex(Index, Count() + 1);
    auto item = std::make_unique<TGdMenuItem>(std::move(Text));
    item->FParent = this;
    return **FItems.insert(FItems.begin() + Index, std::move(item));
}

void TGdMenuItem::Delete(int Index)
{
    CheckIndex(Index, Count());
    // Erasing destroys the child and its whole subtree, so pointers into that subtree dangle.
    FItems.erase(FItems.begin() + Index);
}

void TGdMenuItem::Clear() { FItems.clear(); }

int TGdMenuItem::IndexOf(const TGdMenuItem& Item) const
{
    // Compares addresses, not captions, so two children with equal captions are still told apart.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == &Item) return static_cast<int>(i);
    return -1;
}

TGdMenuItem* TGdMenuItem::Find(WideStringView Text) const
{
    for (const std::unique_ptr<TGdMenuItem>& item : FItems)
        if (item->Caption == Text) return item.get();
    return nullptr;
}

TGdMenuItem* TGdMenuItem::FindPath(WideStringView Path) const
{
    const TGdMenuItem* level = this;
    TGdMenuItem* found = nullptr;
    for (WideStringView part : SplitMenuPath(Path)) {
        found = level->Find(part);
        // A missing part at any level ends the search with nil, even if later parts would exist
        // elsewhere.
        if (found == nullptr) return nullptr;
        level = found;
    }
    return found;
}

TGdMenuItem& TGdMenuItem::AddPath(WideStringView Path)
{
    TGdMenuItem* level = this;
    for (WideStringView part : SplitMenuPath(Path)) {
        TGdMenuItem* found = part == u"-" ? nullptr : level->Find(part);
        // A missing part is added as the last child of the current level, and it then becomes the
        // next level.
        level = found != nullptr ? found : &level->Add(WideString(part));
    }
    return *level;
}

void TGdMenuItem::Click()
{
    // Visible and Checked do not affect whether the handler runs.
    if (Enabled && !IsSeparator() && OnClick) OnClick(*this);
}

void TGdMenuItem::BeforeOpen()
{
    if (OnBeforeOpen) OnBeforeOpen(*this);
}
