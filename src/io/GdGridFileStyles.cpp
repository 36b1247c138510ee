/*
 * Converts between a grid style with its font and the XF and FONT records of the native file, in
 * both directions. Writing copies each attribute across unchanged. Reading checks each stored
 * value against the grid's ranges (line styles, alignments, option and style bits, font height)
 * and falls back to a default for anything outside them, so a damaged record never becomes an
 * out-of-range enum. A number format index past the built-in ones is looked up in the FORMAT
 * strings the caller passes.
 */
#include "io/GdGridFileStyles.h"

#include "grid/model/GdGridClasses.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

namespace {

// Highest border line style accepted on read; any larger stored value becomes line style 0.
constexpr std::uint8_t LastLineStyle = 13;
constexpr std::uint32_t OptionBits = 0x1F; // the five cell options
constexpr int MaxFontHeight = 4096;      // pixels; beyond it a stored height is taken as damage

} // namespace

TGdXFRecord XFOfStyle(const TGdGridStyle& Style, std::uint16_t FontIndex, TColor FontColor)
{
    const TGdStyleRecord& data = Style.Data();
    TGdXFRecord xf;
    xf.FontIndex = FontIndex;
    xf.FormatIndex = data.FormatIndex;
    for (std::size_t slot = 0; slot < xf.BorderColor.size(); ++slot) {
        xf.BorderColor[slot] = data.BorderColor[slot];
        xf.BorderStyle[slot] = data.BorderStyle[slot];
    }
    xf.HorzAlign = static_cast<std::uint8_t>(data.HorzAlign);
    xf.VertAlign = static_cast<std::uint8_t>(data.VertAlign);
    // Only the low byte of the options is stored, and reading keeps only the low five bits of that
    // byte.
    xf.Options = data.Options.Bits() & 0xFF;
    xf.ExtraValue = data.ExtraValue;
    xf.BgColor = data.BgColor;
    xf.FontColor = FontColor;
    xf.Indent = data.Indent;
    xf.AttrMask = data.AttrMask;
    return xf;
}

TGdFontRecord FontRecordOf(const TGdFont& Font)
{
    TGdFontRecord record;
    record.Height = Font.GetHeight();
    record.Pitch = static_cast<std::uint8_t>(Font.GetPitch());
    record.Style = static_cast<std::uint8_t>(Font.GetStyle().Bits());
    record.Charset = Font.GetCharset();
    record.Name = Utf8ToWide(Font.GetName());
    return record;
}

void ApplyXFToStyle(const TGdXFRecord& XF, const std::map<std::uint16_t, WideString>& Formats, TGdGridStyle& Style)
{
    TGdStyleRecord data;
    for (std::size_t slot = 0; slot < XF.BorderColor.size(); ++slot) {
        data.BorderColor[slot] = XF.BorderColor[slot];
        data.BorderStyle[slot] = XF.BorderStyle[slot] <= LastLineStyle ? XF.BorderStyle[slot] : 0;
    }
    // An alignment past the last enumerator keeps the fresh record's default instead of being cast
    // to a value the enum does not name.
    if (XF.HorzAlign <= static_cast<std::uint8_t>(TGdGridHorzAlign::haCenter_across_selection))
        data.HorzAlign = static_cast<TGdGridHorzAlign>(XF.HorzAlign);
    if (XF.VertAlign <= static_cast<std::uint8_t>(TGdGridVertAlign::vaJustify))
        data.VertAlign = static_cast<TGdGridVertAlign>(XF.VertAlign);
    data.Options = TGdCellOptions::FromBits(XF.Options & OptionBits);
    data.ExtraValue = XF.ExtraValue;
    data.BgColor = XF.BgColor;
    data.Indent = XF.Indent;
    data.AttrMask = XF.AttrMask;
    // A custom index is stored as 0 first, so the style shows the general format unless the string
    // found below is accepted.
    data.FormatIndex = XF.FormatIndex <= GdLastBuiltinFormat ? XF.FormatIndex : 0;
    Style.SetRecord(data);
    // Built-in indexes need no string; a custom index absent from Formats keeps the general format
    // set above.
    if (XF.FormatIndex <= GdLastBuiltinFormat) return;
    const auto format = Formats.find(XF.FormatIndex);
    if (format == Formats.end()) return;
    try {
        Style.SetFormatString(format->second);
    } catch (const EGdError&) {
        // a format the style cannot hold leaves the general format
    }
}

void ApplyFontRecord(const TGdFontRecord& Record, TGdFont& Font)
{
    // Starting from the font's own data keeps every field the record does not carry, such as the
    // colour.
    TGdFontData data = Font.Data();
    // Zero or a height beyond ±4096 keeps the font's current height: a stored 5000 is ignored,
    // while -12 is taken.
    if (Record.Height != 0 && Record.Height >= -MaxFontHeight && Record.Height <= MaxFontHeight) data.Height = Record.Height;
    data.Pitch = Record.Pitch <= static_cast<std::uint8_t>(TFontPitch::fpFixed) ? static_cast<TFontPitch>(Record.Pitch)
                                                                                 : TFontPitch::fpDefault;
    data.Charset = Record.Charset;
    // Only the four low style bits are read; higher stored bits are dropped.
    data.Style = TFontStyles::FromBits(Record.Style & 0x0F);
    data.Name = WideToUtf8(Record.Name);
    Font = TGdFont(data);
}

bool IsCellTypeWithoutClass(std::uint16_t Type)
{
    // Every type number above cellDropDownList counts as one without a class.
    return Type > cellDropDownList;
}
