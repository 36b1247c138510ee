#pragma once

#include "platform/Color.h"
#include "platform/GdFont.h"
#include "platform/Geometry.h"
#include "platform/GdScrollInfo.h"
#include "platform/Keys.h"
#include "platform/WideString.h"

#include <functional>
#include <vector>

class TGdControl;

// Toolkit controls that a custom control places inside its window (the in-place editor's edit
// box, a combo box) or above everything (a drop-down list, a pop-up window). Bounds are in the
// client coordinates of the host window for children and in screen coordinates for pop-ups.
class IGdChildControl {
public:
    virtual ~IGdChildControl() = default;

    virtual void SetBounds(const TRect& bounds) = 0;
    virtual TRect GetBounds() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    virtual void SetFont(const TGdFont& font) = 0;
    virtual void SetColor(TColor color) = 0;

    // Keys reach these first; a handler may change the key or consume it by setting it to 0.
    std::function<void(TVirtualKey& key, TShiftState shift)> OnKeyDown;
    std::function<void(TVirtualKey& key, TShiftState shift)> OnKeyUp;
    std::function<void(char16_t& key)> OnKeyPress;
    // The control lost the focus.
    std::function<void()> OnExit;
    // Pop-ups only: the user pressed a mouse button outside the pop-up, or the application lost
    // the activation. The pop-up should close without taking a choice; pop-ups never close
    // themselves.
    std::function<void()> OnCancel;
};

enum class TGdTextAlign { taLeft, taCenter, taRight };

// A single- or multi-line edit box, or the edit part of a combo box.
class IGdTextControl : public IGdChildControl {
public:
    virtual WideString GetText() const = 0;
    virtual void SetText(const WideString& text) = 0;
    // Selection and caret in UTF-16 code units; the caret stands at the end of the selection.
    virtual void SetSelection(int start, int length) = 0;
    virtual int GetSelStart() const = 0;
    virtual int GetSelLength() const = 0;
    virtual void SetMultiLine(bool multiLine) = 0;
    virtual bool IsMultiLine() const = 0;
    virtual void SetAlignment(TGdTextAlign alignment) = 0;
    // Inserts text at the caret, replacing the selection, as typing or pasting would.
    virtual void InsertText(const WideString& text) = 0;
    // Whether the caret stands on the first (last) line the box shows, wrapped lines counted.
    virtual bool CaretOnFirstLine() const = 0;
    virtual bool CaretOnLastLine() const = 0;

    // The text changed, by the user or by SetText.
    std::function<void()> OnChange;
    // The box has taken a typed character (after OnKeyPress left it).
    std::function<void(char16_t key)> OnChar;
};

// A list of texts with one highlighted item (-1 for none).
class IGdListControl : public IGdChildControl {
public:
    virtual void SetItems(const std::vector<WideString>& items) = 0;
    virtual const std::vector<WideString>& GetItems() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual int GetItemIndex() const = 0;
    virtual int ItemHeight() const = 0;
    // The first item shown; setting it scrolls the list, kept within the items.
    virtual int GetTopIndex() const = 0;
    virtual void SetTopIndex(int index) = 0;

    // The user clicked an item.
    std::function<void(int index)> OnItemClick;
};

// A combo box: an edit part and a list.
class IGdComboControl : public IGdTextControl {
public:
    virtual void SetItems(const std::vector<WideString>& items) = 0;
    virtual const std::vector<WideString>& GetItems() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual int GetItemIndex() const = 0;
    virtual void SetDroppedDown(bool dropped) = 0;
    virtual bool IsDroppedDown() const = 0;

    // The user chose an item from the list (its text is the combo's text by then).
    std::function<void(int index)> OnSelect;
};

// A window that shows a custom control. It has its own window host, which the content is
// attached to.
class IGdControlWindow : public IGdChildControl {
public:
    virtual TGdControl& Content() const = 0;
};

// A borderless window above every other, never activated (a drop-down calendar).
class IGdPopupWindow : public IGdControlWindow {};

// A window inside the host's client area, beside the host's own control (a grid's footer, the
// sheet tabs); it paints itself and takes its own mouse and keys.
class IGdChildWindow : public IGdControlWindow {};

// A scroll bar of its own inside a window, beside the window's standard bars (the sheet tabs'
// bar, which scrolls the active sheet).
class IGdScrollBarControl : public IGdChildControl {
public:
    virtual void SetScrollInfo(const TGdScrollInfo& info) = 0;
    virtual TGdScrollInfo GetScrollInfo() const = 0;

    // The user moved the bar: what was done and the position it asks for.
    std::function<void(TGdScrollCode code, int position)> OnScroll;
};
