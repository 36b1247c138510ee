#pragma once

#include "platform/GdChildControls.h"
#include "platform/GdControl.h"

#include <memory>

class TGdFakeWindowHost;

// Child controls of the fake window host: they keep their state and raise their events as the
// toolkit's controls would, so tests can type into an editor or pick from a list.
// Keeps the fake host's list of children right: a child leaves it when destroyed, and a host
// that dies first cuts the link.
class TGdFakeChildLink {
public:
    TGdFakeChildLink() = default;
    TGdFakeChildLink(const TGdFakeChildLink&) = delete;
    TGdFakeChildLink& operator=(const TGdFakeChildLink&) = delete;
    virtual ~TGdFakeChildLink();
    void LinkTo(TGdFakeWindowHost* host) { FHost = host; }

protected:
    // The host that made the child, or nil once it is gone.
    TGdFakeWindowHost* LinkedHost() const { return FHost; }

private:
    TGdFakeWindowHost* FHost = nullptr;
};

template <typename Interface>
class TGdFakeChild : public Interface, public TGdFakeChildLink {
public:
    void SetBounds(const TRect& bounds) override { FBounds = bounds; }
    TRect GetBounds() const override { return FBounds; }
    void SetVisible(bool visible) override { FVisible = visible; }
    bool IsVisible() const override { return FVisible; }
    void SetFocus() override { FFocused = true; }
    bool Focused() const override { return FFocused; }
    void SetFont(const TGdFont& font) override { FFont = font; }
    void SetColor(TColor color) override { FColor = color; }

    const TGdFont& Font() const { return FFont; }
    TColor Color() const { return FColor; }
    // The user clicks outside the pop-up: raises OnCancel.
    void ClickOutside()
    {
        if (this->OnCancel) this->OnCancel();
    }
    // The focus goes elsewhere: raises OnExit.
    void LoseFocus()
    {
        FFocused = false;
        if (this->OnExit) this->OnExit();
    }

private:
    TRect FBounds;
    bool FVisible = false;
    bool FFocused = false;
    TGdFont FFont;
    TColor FColor = clWindow;
};

template <typename Interface>
class TGdFakeTextChild : public TGdFakeChild<Interface> {
public:
    WideString GetText() const override { return FText; }
    void SetText(const WideString& text) override
    {
        FText = text;
        FSelStart = static_cast<int>(FText.size());
        FSelLength = 0;
        Changed();
    }
    void SetSelection(int start, int length) override;
    int GetSelStart() const override { return FSelStart; }
    int GetSelLength() const override { return FSelLength; }
    void SetMultiLine(bool multiLine) override { FMultiLine = multiLine; }
    bool IsMultiLine() const override { return FMultiLine; }
    void SetAlignment(TGdTextAlign alignment) override { FAlignment = alignment; }
    TGdTextAlign Alignment() const { return FAlignment; }
    void InsertText(const WideString& text) override;
    // Lines end at line feeds only (the fake never wraps).
    bool CaretOnFirstLine() const override;
    bool CaretOnLastLine() const override;

    // Typing one character: key press handlers first, then the character replaces the selection,
    // then the character handlers.
    void Type(char16_t c)
    {
        if (this->OnKeyPress) this->OnKeyPress(c);
        if (c == 0) return;
        InsertText(WideString(1, c));
        if (this->OnChar) this->OnChar(c);
    }
    void Type(WideStringView text)
    {
        for (char16_t c : text) Type(c);
    }
    // Pressing and releasing a key: key-down handlers first; a key they leave moves the caret or
    // edits as an edit box does (Left, Right, Home, End, Backspace, Delete, and Enter, which
    // breaks the line of a multi-line box); then the key-up handlers.
    void PressKey(TVirtualKey key, TShiftState shift = {});

private:
    void Changed()
    {
        if (this->OnChange) this->OnChange();
    }

    WideString FText;
    int FSelStart = 0;
    int FSelLength = 0;
    bool FMultiLine = false;
    TGdTextAlign FAlignment = TGdTextAlign::taLeft;
};

using TGdFakeEdit = TGdFakeTextChild<IGdTextControl>;

class TGdFakeComboBox final : public TGdFakeTextChild<IGdComboControl> {
public:
    void SetItems(const std::vector<WideString>& items) override { FItems = items; }
    const std::vector<WideString>& GetItems() const override { return FItems; }
    void SetItemIndex(int index) override;
    int GetItemIndex() const override { return FItemIndex; }
    void SetDroppedDown(bool dropped) override { FDropped = dropped; }
    bool IsDroppedDown() const override { return FDropped; }
    // The user picks an item from the open list: it is selected, the list closes and OnSelect is
    // raised.
    void ChooseItem(int index);

private:
    std::vector<WideString> FItems;
    int FItemIndex = -1;
    bool FDropped = false;
};

class TGdFakePopupList final : public TGdFakeChild<IGdListControl> {
public:
    explicit TGdFakePopupList(int itemHeight) : FItemHeight(itemHeight) {}
    void SetItems(const std::vector<WideString>& items) override;
    const std::vector<WideString>& GetItems() const override { return FItems; }
    void SetItemIndex(int index) override;
    int GetItemIndex() const override { return FItemIndex; }
    int ItemHeight() const override { return FItemHeight; }
    int GetTopIndex() const override { return FTopIndex; }
    // Held so that the last item shows at the bottom at most, as many rows as the bounds hold.
    void SetTopIndex(int index) override;
    // The user clicks an item: it is highlighted and OnItemClick is raised.
    void ClickItem(int index);

private:
    std::vector<WideString> FItems;
    int FItemIndex = -1;
    int FItemHeight;
    int FTopIndex = 0;
};

// A scroll bar the test moves: Scroll reports a move as the user would make it. The thumb codes
// carry the position asked for; the bar itself moves only when its owner sets the new position.
class TGdFakeScrollBar final : public TGdFakeChild<IGdScrollBarControl> {
public:
    void SetScrollInfo(const TGdScrollInfo& info) override { FInfo = info; }
    TGdScrollInfo GetScrollInfo() const override { return FInfo; }
    void Scroll(TGdScrollCode code, int position)
    {
        if (OnScroll) OnScroll(code, position);
    }

private:
    TGdScrollInfo FInfo;
};

// A window showing a custom control in a fake host of its own, whose client area follows the
// bounds. A pop-up's bounds are screen coordinates; a child window's are its parent's client
// coordinates, mapped to the screen through the parent.
template <typename Interface>
class TGdFakeControlWindow final : public TGdFakeChild<Interface> {
public:
    explicit TGdFakeControlWindow(TGdControl& content);
    ~TGdFakeControlWindow() override;
    TGdControl& Content() const override { return FContent; }
    void SetBounds(const TRect& bounds) override;
    // The host the content lives in, for painting, input and timers.
    TGdFakeWindowHost& ContentHost() { return *FHost; }

private:
    TGdControl& FContent;
    std::unique_ptr<TGdFakeWindowHost> FHost;
};

using TGdFakePopupWindow = TGdFakeControlWindow<IGdPopupWindow>;
using TGdFakeChildWindow = TGdFakeControlWindow<IGdChildWindow>;
