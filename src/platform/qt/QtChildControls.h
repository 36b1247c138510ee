#pragma once

#include "platform/GdChildControls.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class TGdQtControlHost;

// The toolkit widgets behind the child controls of a TGdQtControlHost. The interface object owns
// its widget; should Qt destroy the widget first (with its parent window), the object notices
// and does nothing more.
template <typename Interface>
class TGdQtChild : public Interface {
public:
    ~TGdQtChild() override;

    void SetBounds(const TRect& bounds) override;
    TRect GetBounds() const override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void SetFocus() override;
    bool Focused() const override;
    void SetFont(const TGdFont& font) override;
    void SetColor(TColor color) override;

protected:
    explicit TGdQtChild(QWidget* widget) : FWidget(widget) {}
    QWidget* Widget() const { return FWidget; }
    // Routes the widget's keys and focus loss to the interface's events.
    void WatchInput(QWidget* target, bool singleLine);

private:
    QPointer<QWidget> FWidget;
    std::unique_ptr<QObject> FWatcher;
};

// An edit box: one widget serves single- and multi-line editing (single-line mode neither wraps
// nor takes Enter).
class TGdQtEdit final : public TGdQtChild<IGdTextControl> {
public:
    TGdQtEdit(TGdQtControlHost* host, bool multiLine);

    WideString GetText() const override;
    void SetText(const WideString& text) override;
    void SetSelection(int start, int length) override;
    int GetSelStart() const override;
    int GetSelLength() const override;
    void SetMultiLine(bool multiLine) override;
    bool IsMultiLine() const override { return FMultiLine; }
    void SetAlignment(TGdTextAlign alignment) override;
    void InsertText(const WideString& text) override;
    bool CaretOnFirstLine() const override;
    bool CaretOnLastLine() const override;

private:
    QPlainTextEdit* Edit() const;
    bool FMultiLine;
};

class TGdQtComboBox final : public TGdQtChild<IGdComboControl> {
public:
    explicit TGdQtComboBox(TGdQtControlHost* host);

    WideString GetText() const override;
    void SetText(const WideString& text) override;
    void SetSelection(int start, int length) override;
    int GetSelStart() const override;
    int GetSelLength() const override;
    void SetMultiLine(bool) override {}
    bool IsMultiLine() const override { return false; }
    void SetAlignment(TGdTextAlign alignment) override;
    void InsertText(const WideString& text) override;
    bool CaretOnFirstLine() const override { return true; }
    bool CaretOnLastLine() const override { return true; }
    void SetItems(const std::vector<WideString>& items) override;
    const std::vector<WideString>& GetItems() const override { return FItems; }
    void SetItemIndex(int index) override;
    int GetItemIndex() const override;
    void SetDroppedDown(bool dropped) override;
    bool IsDroppedDown() const override;

private:
    QComboBox* Combo() const;
    std::vector<WideString> FItems;
};

// A list in a borderless top-level window that never takes the activation; the item under the
// mouse is highlighted.
class TGdQtPopupList final : public TGdQtChild<IGdListControl> {
public:
    explicit TGdQtPopupList(TGdQtControlHost* host);

    void SetItems(const std::vector<WideString>& items) override;
    const std::vector<WideString>& GetItems() const override { return FItems; }
    void SetItemIndex(int index) override;
    int GetItemIndex() const override;
    int ItemHeight() const override;
    int GetTopIndex() const override;
    void SetTopIndex(int index) override;

private:
    QListWidget* List() const;
    std::vector<WideString> FItems;
};

// A horizontal scroll bar of its own inside the host; it reports the user's moves and shows what
// its owner sets.
class TGdQtScrollBar final : public TGdQtChild<IGdScrollBarControl> {
public:
    explicit TGdQtScrollBar(TGdQtControlHost* host);

    void SetScrollInfo(const TGdScrollInfo& info) override;
    TGdScrollInfo GetScrollInfo() const override { return FInfo; }

private:
    TGdScrollInfo FInfo;
};

// A control host widget showing a custom control: a pop-up window of the host's window, or a
// child window inside the host.
template <typename Interface>
class TGdQtControlWindow final : public TGdQtChild<Interface> {
public:
    TGdQtControlWindow(TGdQtControlHost* host, TGdControl& content);
    TGdControl& Content() const override { return FContent; }

private:
    TGdControl& FContent;
};

using TGdQtPopupWindow = TGdQtControlWindow<IGdPopupWindow>;
using TGdQtChildWindow = TGdQtControlWindow<IGdChildWindow>;
