#pragma once

#include "platform/WideString.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One entry of a menu, and the submenu of its own items. Items own their children in order; a
// pointer to an item stays valid until the item is deleted.
class TGdMenuItem {
public:
    explicit TGdMenuItem(WideString Text = {});
    ~TGdMenuItem();
    TGdMenuItem(const TGdMenuItem&) = delete;
    TGdMenuItem& operator=(const TGdMenuItem&) = delete;

    // '&' marks the next character as the accelerator key ("&&" is a literal '&'); the caption
    // "-" makes the item a separator.
    WideString Caption;
    std::string Name;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    int Tag = 0;
    // The user chose the item.
    std::function<void(TGdMenuItem& Item)> OnClick;
    // The item's submenu is about to open: the handler may rebuild the items.
    std::function<void(TGdMenuItem& Item)> OnBeforeOpen;

    bool IsSeparator() const { return Caption == u"-"; }
    // An item opens a submenu when it has items or builds them before it opens.
    bool HasSubmenu() const { return !FItems.empty() || static_cast<bool>(OnBeforeOpen); }
    TGdMenuItem* Parent() const { return FParent; }

    int Count() const { return static_cast<int>(FItems.size()); }
    // The child at Index; EGdRangeError outside 0 .. Count - 1.
    TGdMenuItem& Items(int Index) const;
    TGdMenuItem& Add(WideString Text);
    // Index may be Count (appends).
    TGdMenuItem& Insert(int Index, WideString Text);
    void Delete(int Index);
    void Clear();
    // The index of a child, or -1.
    int IndexOf(const TGdMenuItem& Item) const;
    // The first child with exactly this caption (accelerator marks included), or nil.
    TGdMenuItem* Find(WideStringView Text) const;
    // The item a path of captions separated by '\' names, starting at the children; nil when a
    // part is missing.
    TGdMenuItem* FindPath(WideStringView Path) const;
    // The item of the path, creating the parts that are missing; a part "-" always adds a new
    // separator.
    TGdMenuItem& AddPath(WideStringView Path);

    // Runs OnClick unless the item is disabled or a separator.
    void Click();
    // Runs OnBeforeOpen; hosts call it before they show the submenu.
    void BeforeOpen();

private:
    std::vector<std::unique_ptr<TGdMenuItem>> FItems;
    TGdMenuItem* FParent = nullptr;
};

// The captions of a menu path: the parts between the '\' separators.
std::vector<WideStringView> SplitMenuPath(WideStringView Path);

// A menu that pops up at a point (a context menu). The window host shows it; what the user
// chooses runs after the menu closed.
class TGdPopupMenu {
public:
    std::string Name;
    // The menu is about to show: the handler may change its items.
    std::function<void(TGdPopupMenu& Menu)> OnPopup;

    // The top-level items are the children of this item (its own caption is unused).
    TGdMenuItem& Items() { return FItems; }
    const TGdMenuItem& Items() const { return FItems; }

private:
    TGdMenuItem FItems;
};
