#pragma once

#include "core/GdGridObject.h"
#include "core/GdObjectList.h"
#include "platform/GdFont.h"
#include "platform/WideString.h"
#include "style/GdGridStyle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TGdCustomGrid;
class TGxGridRow;

// The properties of one row or column beyond its cells, created on first use. A style is
// created on first access; changes to it run OnStyleChange (the grid repaints).
class TGdGridLineData : public TGdGridObject {
public:
    explicit TGdGridLineData(std::function<void()> OnStyleChange) : FOnStyleChange(std::move(OnStyleChange)) {}

    TGdGridStyle& GetStyle();
    // The style when one was created, else nil.
    const TGdGridStyle* FindStyle() const { return FStyle.get(); }
    // The font the line's positions show where their cell has none of its own (nil: none).
    virtual const TGdFont* FindLineFont() const = 0;
    // Sets (nil: removes) that font; the line repaints.
    virtual void SetLineFont(const TGdFont* Font) = 0;

protected:
    void StyleChanged() const
    {
        if (FOnStyleChange) FOnStyleChange();
    }

private:
    std::function<void()> FOnStyleChange;
    std::unique_ptr<TGdGridStyle> FStyle;
};

// A row's properties. The row's cells, height and visibility are kept by its row of the cell
// store, which owns this object, so the properties travel with the row.
class TGdGridRow : public TGdGridLineData {
public:
    // Flag bits as files store them.
    static constexpr std::uint8_t rfCustomHeight = 1; // the height was set explicitly
    static constexpr std::uint8_t rfPageBreak = 2;    // a manual page break before the row
    static constexpr std::uint8_t rfHidden = 4;       // the row is hidden

    TGdGridRow(TGxGridRow& Row, std::function<void()> OnStyleChange);

    int GetRowIndex() const;
    const std::string& GetCaption() const { return FCaption; }
    void SetCaption(std::string Caption) { FCaption = std::move(Caption); }
    const WideString& GetTag() const { return FTag; }
    void SetTag(WideString Tag) { FTag = std::move(Tag); }
    // Through the grid: hiding keeps the height, so showing restores it.
    bool GetVisible() const;
    void SetVisible(bool Visible);
    // Through the grid: the stored height, 0 while hidden.
    int GetHeight() const;
    void SetHeight(int Height);
    bool GetCustomHeight() const { return FFlags & rfCustomHeight; }
    void SetCustomHeight(bool Value) { SetFlag(rfCustomHeight, Value); }
    bool GetPageBreak() const { return FFlags & rfPageBreak; }
    void SetPageBreak(bool Value) { SetFlag(rfPageBreak, Value); }
    const TGdFont* FindLineFont() const override { return FLineFont ? &*FLineFont : nullptr; }
    void SetLineFont(const TGdFont* Font) override;
    // The outline level of a tree grid's row; -1 and ignored here.
    virtual int GetLevel() const { return -1; }
    virtual void SetLevel(int /*Level*/) {}

    // All flags at once, the hidden bit read from and written to the row's visibility (loading).
    std::uint8_t GetFlags() const;
    void SetFlags(std::uint8_t Flags);

private:
    void SetFlag(std::uint8_t Flag, bool Value) { FFlags = static_cast<std::uint8_t>(Value ? FFlags | Flag : FFlags & ~Flag); }
    TGdCustomGrid& Grid() const;

    TGxGridRow& FRow;
    std::optional<TGdFont> FLineFont;
    std::string FCaption;
    WideString FTag;
    std::uint8_t FFlags = 0;
};

// A column's properties, held by the grid's column list, which renumbers them when columns are
// inserted, deleted or moved.
class TGdGridColumn : public TGdGridLineData {
public:
    TGdGridColumn(TGdCustomGrid& Grid, int Col, std::function<void()> OnStyleChange);

    int GetColIndex() const { return FColIndex; }
    // ColumnName of the index ("A" for the first data column).
    std::string GetRefName() const;
    // The column's own font, first the grid's; positions of the column whose cell has no font of
    // its own are drawn with it when UseColumnFont is on.
    const TGdFont& GetFont() const { return FFont; }
    void SetFont(const TGdFont& Font) { FFont = Font; }
    bool GetUseColumnFont() const { return FUseColumnFont; }
    void SetUseColumnFont(bool Value) { FUseColumnFont = Value; }
    // The line font is the column's font while UseColumnFont holds.
    const TGdFont* FindLineFont() const override { return FUseColumnFont ? &FFont : nullptr; }
    void SetLineFont(const TGdFont* Font) override;
    // Follows the grid's hiding and showing of the column.
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Visible) { FVisible = Visible; }
    // Through the grid.
    int GetWidth() const;
    void SetWidth(int Width);
    const WideString& GetName() const { return FName; }
    void SetName(WideString Name) { FName = std::move(Name); }
    const WideString& GetTag() const { return FTag; }
    void SetTag(WideString Tag) { FTag = std::move(Tag); }
    // A data grid's computed columns have a formula; plain columns none.
    virtual bool HasFormula() const { return false; }
    virtual WideString GetFormula() const { return {}; }

private:
    TGdCustomGrid& FGrid;
    TGdFont FFont;
    WideString FName;
    WideString FTag;
    int FColIndex;
    bool FUseColumnFont = false;
    bool FVisible = true;

    friend class TGdGridColumnList;
};

// The grid's column objects by column index.
class TGdGridColumnList : public TGdObjectList<TGdGridColumn> {
protected:
    void Changed(int FromIndex, int ToIndex) override;
};
