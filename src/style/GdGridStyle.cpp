/*
 * Styles are handles on records interned in the resource manager. Each setter copies the current
 * record, changes fields, sets the AttrMask bits of the groups it touched, and passes the copy to
 * SetRecord, which hands it to ReplaceRecord. Construction interns a record and destruction
 * releases the node again. EffectiveStyle reads those AttrMask bits to choose whether the cell,
 * column, row or grid style decides a group.
 */
#include "style/GdGridStyle.h"

#include "style/GdFormatCache.h"

void TGdGridResObject::Changed()
{
    if (OnChange) OnChange(*this);
}

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < BorderSlotCount; }

} // namespace

TGdGridStyle::TGdGridStyle() { FNode = ResourceManager().Intern(TGdStyleRecord{}); }

// The base part is default-constructed, so OnChange starts empty rather than copying the source's
// handler.
TGdGridStyle::TGdGridStyle(const TGdGridStyle& source) : TGdGridResObject()
{
    FNode = ResourceManager().Intern(source.Data());
}

TGdGridStyle::~TGdGridStyle() { ResourceManager().Release(FNode); }

void TGdGridStyle::Assign(const TGdGridStyle& source) { ResourceManager().AssignNode(*this, source.FNode); }

void TGdGridStyle::ResetToDefault() { Assign(DefaultStyle()); }

// This compares node pointers only, so a style whose record equals the default's counts as default
// only if interning gave it the same node.
bool TGdGridStyle::IsDefault() const { return FNode == DefaultStyle().FNode; }

void TGdGridStyle::SetRecord(const TGdStyleRecord& record) { ResourceManager().ReplaceRecord(*this, record); }

void TGdGridStyle::SetBgColor(TColor color)
{
    TGdStyleRecord record = Data();
    // The complement is computed as an int and then narrowed, which clears just the agBackground
    // bit.
    if (color == clNone) {
        record.BgColor = DefaultStyle().GetBgColor();
        record.AttrMask &= static_cast<std::uint8_t>(~agBackground);
    } else {
        record.BgColor = color;
        record.AttrMask |= agBackground;
    }
    SetRecord(record);
}

void TGdGridStyle::SetHorzAlign(TGdGridHorzAlign align)
{
    TGdStyleRecord record = Data();
    record.HorzAlign = align;
    record.AttrMask |= agAlignment;
    SetRecord(record);
}

void TGdGridStyle::SetVertAlign(TGdGridVertAlign align)
{
    TGdStyleRecord record = Data();
    record.VertAlign = align;
    record.AttrMask |= agAlignment;
    SetRecord(record);
}

void TGdGridStyle::SetOptions(TGdCellOptions options)
{
    TGdStyleRecord record = Data();
    // options - record.Options holds only the newly added options. agOptions is set only when
    // something is added, so removing options alone does not set it. The wrap and locked bits set
    // their groups whenever they are present in the new set.
    if (!(options - record.Options).Empty()) record.AttrMask |= agOptions;
    if (options.Contains(TGdCellOption::gcoWrapText)) record.AttrMask |= agAlignment;
    if (options.Contains(TGdCellOption::gcoLocked)) record.AttrMask |= agProtection;
    record.Options = options;
    SetRecord(record);
}

void TGdGridStyle::SetOption(TGdCellOption option, bool on)
{
    TGdStyleRecord record = Data();
    if (on) {
        if (!record.Options.Contains(option)) record.AttrMask |= agOptions;
        if (option == TGdCellOption::gcoWrapText) record.AttrMask |= agAlignment;
        if (option == TGdCellOption::gcoLocked) record.AttrMask |= agProtection;
        record.Options.Include(option);
    } else {
        // Clearing an option is an explicit setting too: a cell unlocked or unhidden inside a
        // locked or hidden row or column shows its own state, not the line's.
        record.AttrMask |= option == TGdCellOption::gcoLocked     ? agProtection
                           : option == TGdCellOption::gcoWrapText ? agAlignment
                                                                  : agOptions;
        record.Options.Exclude(option);
    }
    SetRecord(record);
}

void TGdGridStyle::SetWrapText(bool on)
{
    TGdStyleRecord record = Data();
    // Either direction marks only the alignment group, never agOptions.
    record.Options.Set(TGdCellOption::gcoWrapText, on);
    record.AttrMask |= agAlignment;
    SetRecord(record);
}

TColor TGdGridStyle::GetBorderColor(int slot) const
{
    return IsSlot(slot) ? Data().BorderColor[static_cast<std::size_t>(slot)] : clNone;
}

std::uint8_t TGdGridStyle::GetBorderStyle(int slot) const
{
    return IsSlot(slot) ? Data().BorderStyle[static_cast<std::size_t>(slot)] : 0;
}

void TGdGridStyle::SetBorderColor(int slot, TColor color)
{
    if (!IsSlot(slot)) return;
    TGdStyleRecord record = Data();
    record.BorderColor[static_cast<std::size_t>(slot)] = color;
    record.AttrMask |= agBorders;
    SetRecord(record);
}

void TGdGridStyle::SetBorderStyle(int slot, std::uint8_t lineStyle)
{
    if (!IsSlot(slot)) return;
    TGdStyleRecord record = Data();
    record.BorderStyle[static_cast<std::size_t>(slot)] = lineStyle;
    record.AttrMask |= agBorders;
    SetRecord(record);
}

void TGdGridStyle::SetBorder(int slot, std::uint8_t lineStyle, TColor color)
{
    if (!IsSlot(slot)) return;
    TGdStyleRecord record = Data();
    record.BorderStyle[static_cast<std::size_t>(slot)] = lineStyle;
    record.BorderColor[static_cast<std::size_t>(slot)] = color;
    record.AttrMask |= agBorders;
    SetRecord(record);
}

void TGdGridStyle::SetBorders(TGdBorderSlots slots, std::uint8_t lineStyle, TColor color)
{
    TGdStyleRecord record = Data();
    for (std::size_t slot = 0; slot < BorderSlotCount; ++slot) {
        // Bit n of slots selects slot n. For example, 0b101 changes slots 0 and 2. The agBorders
        // bit is set even when slots is empty.
        if ((slots & (1u << slot)) == 0) continue;
        record.BorderStyle[slot] = lineStyle;
        record.BorderColor[slot] = color;
    }
    record.AttrMask |= agBorders;
    SetRecord(record);
}

void TGdGridStyle::SetFormatIndex(std::uint16_t index)
{
    // Of all the setters shown, only this one returns early for an unchanged value, which skips
    // interning.
    if (index == Data().FormatIndex) return;
    TGdStyleRecord record = Data();
    record.FormatIndex = index;
    record.AttrMask |= agNumberFormat;
    SetRecord(record);
}

WideString TGdGridStyle::GetFormatString() const { return ResourceManager().FormatString(Data().FormatIndex); }

// If FormatIndexOf raises, SetFormatIndex never runs and the record stays as it was.
void TGdGridStyle::SetFormatString(WideStringView formatText) { SetFormatIndex(ResourceManager().FormatIndexOf(formatText)); }

void TGdGridStyle::SetAttrMask(std::uint8_t mask)
{
    TGdStyleRecord record = Data();
    record.AttrMask = mask;
    SetRecord(record);
}

void TGdGridStyle::SetExtraValue(std::uint32_t value)
{
    TGdStyleRecord record = Data();
    record.ExtraValue = value;
    SetRecord(record);
}

void TGdGridStyle::FormatValue(double value, TColor& color, WideString& text, const TGdLocale& locale) const
{
    const TGdNumberFormatMask& mask = ResourceManager().FormatMask(Data().FormatIndex);
    text.clear();
    // color is left as it came in when the section names no colour.
    if (const std::optional<TColor> chosen = mask.FormatNumber(value, locale, text)) color = *chosen;
}

TGdFormatTraits TGdGridStyle::Traits() const { return FormatTraitsOf(ResourceManager().FormatMask(Data().FormatIndex)); }

const TGdGridStyle& DefaultStyle()
{
    // The style is allocated with new and never destroyed, so its interned node is never released.
    static const TGdGridStyle& style = *new TGdGridStyle;
    return style;
}

const TGdGridStyle& EffectiveStyle(TGdStyleGroup group, const TGdGridStyle& cellStyle, bool inFixedRow,
                                   const TGdGridStyle& columnStyle, const TGdGridStyle* rowStyle,
                                   const TGdGridStyle& gridStyle)
{
    // The group's enumerator value is used as a bit index. For example, sgBorders = 3 gives bit
    // 0x08.
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(group));
    // A cell in a fixed row always decides every group itself, even groups it never assigned.
    if ((cellStyle.GetAttrMask() & bit) != 0 || inFixedRow) return cellStyle;
    if ((columnStyle.GetAttrMask() & bit) != 0) return columnStyle;
    if (rowStyle != nullptr && (rowStyle->GetAttrMask() & bit) != 0) return *rowStyle;
    return gridStyle;
}
