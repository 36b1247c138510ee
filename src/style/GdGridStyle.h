#pragma once

#include "core/GdGridObject.h"
#include "style/GdNumberFormat.h"
#include "style/GdStyleRecord.h"
#include "style/GdStyleResources.h"

#include <functional>

// An object whose content lives in the resource manager: it holds one counted reference to an
// interned entry, never null.
class TGdGridResObject : public TGdGridObject {
public:
    std::function<void(TGdGridResObject& sender)> OnChange;

protected:
    TGdGridResObject() = default;
    // Fires OnChange when it is assigned.
    virtual void Changed();

    friend class TGdResourceManager;
};

// A cell, row, column or grid style: colours, alignment, options, ten border lines and a number
// format. The content is shared: changing an attribute interns a changed copy (copy on write),
// so other styles with the same content are not affected, and OnChange fires exactly when the
// style's content really changes.
class TGdGridStyle : public TGdGridResObject {
public:
    // A style with the content of the default style.
    TGdGridStyle();
    // A style sharing the content of source (not its OnChange).
    explicit TGdGridStyle(const TGdGridStyle& source);
    ~TGdGridStyle() override;

    // Shares the content of source; fires OnChange when that differs from the current content.
    virtual void Assign(const TGdGridStyle& source);
    void ResetToDefault();
    // True when the style shares the default style's content (a pointer comparison).
    bool IsDefault() const;

    TColor GetBgColor() const { return Data().BgColor; }
    // clNone removes the background: the default colour again, and the background group unset.
    void SetBgColor(TColor color);
    TGdGridHorzAlign GetHorzAlign() const { return Data().HorzAlign; }
    void SetHorzAlign(TGdGridHorzAlign align);
    TGdGridVertAlign GetVertAlign() const { return Data().VertAlign; }
    void SetVertAlign(TGdGridVertAlign align);
    TGdCellOptions GetOptions() const { return Data().Options; }
    void SetOptions(TGdCellOptions options);

    bool Locked() const { return Data().Options.Contains(TGdCellOption::gcoLocked); }
    bool Hidden() const { return Data().Options.Contains(TGdCellOption::gcoHidden); }
    bool WrapText() const { return Data().Options.Contains(TGdCellOption::gcoWrapText); }
    bool ShrinkToFit() const { return Data().Options.Contains(TGdCellOption::gcoShrinkToFit); }
    void SetLocked(bool on) { SetOption(TGdCellOption::gcoLocked, on); }
    void SetHidden(bool on) { SetOption(TGdCellOption::gcoHidden, on); }
    void SetShrinkToFit(bool on) { SetOption(TGdCellOption::gcoShrinkToFit, on); }
    void SetWrapText(bool on);

    // Border slots 0-9; slots outside that range read as no line and are never changed.
    TColor GetBorderColor(int slot) const;
    std::uint8_t GetBorderStyle(int slot) const;
    void SetBorderColor(int slot, TColor color);
    void SetBorderStyle(int slot, std::uint8_t lineStyle);
    void SetBorder(int slot, std::uint8_t lineStyle, TColor color);
    // Every slot 0-9 in the set; bits above 9 are ignored.
    void SetBorders(TGdBorderSlots slots, std::uint8_t lineStyle, TColor color);

    std::uint16_t GetFormatIndex() const { return Data().FormatIndex; }
    void SetFormatIndex(std::uint16_t index);
    // The format text; empty for the general format and for an index beyond the list.
    WideString GetFormatString() const;
    // Raises EGdError for a text over 255 bytes, keeping the previous format.
    void SetFormatString(WideStringView formatText);

    std::uint8_t GetAttrMask() const { return Data().AttrMask; }
    // Replaces the whole mask; for file readers.
    void SetAttrMask(std::uint8_t mask);
    std::uint32_t GetExtraValue() const { return Data().ExtraValue; }
    void SetExtraValue(std::uint32_t value);
    std::uint8_t GetIndent() const { return Data().Indent; }

    const TGdStyleRecord& Data() const { return FNode->Data; }
    void GetRecord(TGdStyleRecord& record) const { record = Data(); }
    // Stores a changed copy of the record: the single path by which every setter stores.
    void SetRecord(const TGdStyleRecord& record);

    // The display text of a number in this style's format. Color comes in holding the cell's font
    // colour and goes out holding the colour to draw with (the format's colour tag, if any).
    void FormatValue(double value, TColor& color, WideString& text,
                     const TGdLocale& locale = TGdLocale::ChineseSimplified()) const;
    bool IsDateTimeFormat() const { return Traits().DateTime; }
    bool HasDatePart() const { return Traits().HasDatePart; }
    bool IsPercentFormat() const { return Traits().Percent; }
    bool IsScientificFormat() const { return Traits().Scientific; }
    bool IsThousandsFormat() const { return Traits().Thousands; }

private:
    TGdStyleNode* FNode = nullptr;

    void SetOption(TGdCellOption option, bool on);
    TGdFormatTraits Traits() const;

    friend class TGdResourceManager;
};

// The process-wide default style: the all-defaults record. Never changed.
const TGdGridStyle& DefaultStyle();

// The attribute groups the painter asks about for the effective style of a cell.
enum class TGdStyleGroup : std::uint8_t {
    sgNumberFormat = 0, sgAlignment = 2, sgBorders = 3, sgBackground = 4, sgProtection = 5, sgOptions = 6,
};

// The style that decides one attribute group of a cell: the cell's own style when it assigned the
// group or the cell lies in a fixed row, else the column's, else the row's (when the row has a
// style) when they assigned it, else the grid's default style.
const TGdGridStyle& EffectiveStyle(TGdStyleGroup group, const TGdGridStyle& cellStyle, bool inFixedRow,
                                   const TGdGridStyle& columnStyle, const TGdGridStyle* rowStyle,
                                   const TGdGridStyle& gridStyle);
