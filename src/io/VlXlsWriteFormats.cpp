// The globals of a workbook being written: the export defaults, fonts, cell formats, number
// formats and the palette.
#include "io/VlXlsWriteBuilder.h"
#include "io/VlXlsWriter.h"

#include "platform/TextCodec.h"

#include <cstdio>

namespace {

// Turns pairs of hex digits into bytes; a trailing odd digit is ignored and a non-hex pair makes
// std::stoi throw.
std::vector<std::uint8_t> Hex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

template <typename T>
std::unique_ptr<T> MakeRecord(std::uint16_t kind, std::span<const std::uint8_t> payload)
{
    // AfterRead runs on built records too, so a built record goes through the same step as one
    // read from a file.
    auto record = std::make_unique<T>(kind, payload);
    record->AfterRead();
    return record;
}

std::vector<std::uint8_t> FontPayload(const TXlsFontSpec& font)
{
    // The payload also serves as the intern key in FFonts, so specs that produce equal bytes share
    // one FONT record.
    TXlsPayload p;
    p.U16(font.HeightTwips);
    // Bit 0 repeats the bold weight for readers that look only at the option bits.
    p.U16(static_cast<std::uint16_t>((font.Bold ? 0x01 : 0) | (font.Italic ? 0x02 : 0) | (font.StrikeOut ? 0x08 : 0)));
    // Colour, weight 700 for bold or 400 otherwise, then a zero escapement.
    p.U16(font.ColorIndex).U16(font.Bold ? 700 : 400).U16(0);
    p.U8(font.Underline ? 1 : 0).U8(0).U8(font.Charset).U8(0);
    p.String8(WideStringView(font.Name).substr(0, 255));
    return p.Take();
}

std::vector<std::uint8_t> XFPayload(const TXlsCellFormat& f)
{
    const auto& style = f.BorderStyle;
    const auto& color = f.BorderColor;
    TXlsPayload p;
    p.U16(f.Font).U16(f.Format);
    p.U16(static_cast<std::uint16_t>((f.Locked ? 0x01 : 0) | (f.Hidden ? 0x02 : 0))); // parent: style XF 0
    p.U8(static_cast<std::uint8_t>((f.HorzAlign & 0x07) | (f.Wrap ? 0x08 : 0) | ((f.VertAlign & 0x07) << 4)));
    p.U8(f.Rotation);
    p.U8(static_cast<std::uint8_t>((f.Indent & 0x0F) | (f.ShrinkToFit ? 0x10 : 0)));
    p.U8(0xFC); // every attribute group is this XF's own
    // Sides come from the order 0 left, 1 top, 2 right, 3 bottom, but the record wants left,
    // right, top, bottom styles in four-bit fields, then left and right colours in seven-bit
    // fields.
    p.U32(static_cast<std::uint32_t>(style[0] & 0x0F) | static_cast<std::uint32_t>(style[2] & 0x0F) << 4 |
          static_cast<std::uint32_t>(style[1] & 0x0F) << 8 | static_cast<std::uint32_t>(style[3] & 0x0F) << 12 |
          static_cast<std::uint32_t>(color[0] & 0x7F) << 16 | static_cast<std::uint32_t>(color[2] & 0x7F) << 23 |
          (f.DiagonalDown ? 1u << 30 : 0) | (f.DiagonalUp ? 1u << 31 : 0));
    // Top, bottom and diagonal colours, the diagonal style and the fill pattern.
    p.U32(static_cast<std::uint32_t>(color[1] & 0x7F) | static_cast<std::uint32_t>(color[3] & 0x7F) << 7 |
          static_cast<std::uint32_t>(color[4] & 0x7F) << 14 | static_cast<std::uint32_t>(style[4] & 0x0F) << 21 |
          static_cast<std::uint32_t>(f.FillPattern & 0x3F) << 26);
    // Fill colour in the low 7 bits and 65 in bits 7 to 13.
    p.U16(static_cast<std::uint16_t>((f.FillColor & 0x7F) | (65 << 7)));
    return p.Take();
}

// Built-in number formats whose meaning is the same on every system; the date formats of the
// built-in table read differently by locale, so they are written as FORMAT records.
constexpr std::uint16_t PortableBuiltinFormats[] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 18, 19, 20, 21,
                                                    37, 38, 39, 40, 45, 46, 47, 48, 49};

} // namespace

TXlsPaletteAllocator::TXlsPaletteAllocator()
{
    const auto defaults = DefaultXlsPalette();
    std::copy(defaults.begin(), defaults.end(), FColors.begin());
}

std::uint16_t TXlsPaletteAllocator::ColorIndex(std::uint32_t rgb)
{
    // Indices 0 to 7 are fixed colours outside the palette; palette entry i has index 8 + i, so
    // entries map to 8-63.
    static constexpr std::uint32_t fixed[8] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
    rgb &= 0x00FFFFFF;
    for (std::uint16_t i = 0; i < 8; ++i)
        if (fixed[i] == rgb) return i;
    // A colour already in the palette is reused and its entry marked, so the search below never
    // hands that entry to another colour.
    for (std::size_t i = 0; i < FColors.size(); ++i) {
        if (FColors[i] != rgb) continue;
        FUsed[i] = true;
        return static_cast<std::uint16_t>(8 + i);
    }
    while (FNext >= 0 && FUsed[static_cast<std::size_t>(FNext)]) --FNext;
    if (FNext < 0) {
        char message[64];
        std::snprintf(message, sizeof message, "过多的条目 (%d 超过最大支持数%d)", FNext, static_cast<int>(FColors.size()) - 1);
        throw EXlsError(Utf8ToWide(message));
    }
    const auto entry = static_cast<std::size_t>(FNext);
    // Taking an entry changes the palette, so FinishPalette will write a PALETTE record.
    FColors[entry] = rgb;
    FUsed[entry] = true;
    FModified = true;
    return static_cast<std::uint16_t>(8 + entry);
}

void TXlsWorkbookBuilder::AddExportDefaults()
{
    TXlsWorkbookGlobals& globals = FModel.Globals;
    // Six fonts with font indices 0, 1, 2, 3, 5 and 6; the first five have the same payload and
    // emplace keeps only the first, so a lookup of that spec gives 0.
    for (int i = 0; i < 6; ++i) {
        TXlsFontSpec font{u"宋体", static_cast<std::uint16_t>(i == 5 ? 180 : 240)};
        const std::vector<std::uint8_t> payload = FontPayload(font);
        FFonts.emplace(payload, static_cast<std::uint16_t>(i < 4 ? i : i + 1));
        globals.Fonts.push_back(MakeRecord<TFontRecord>(xrFont, payload));
    }
    static constexpr std::string_view xfs[] = {
        "00000000f5ff100000000000000000000000c020", "01000000f5ff100000f40000000000000000c020",
        "01000000f5ff100000f40000000000000000c020", "02000000f5ff100000f40000000000000000c020",
        "02000000f5ff100000f40000000000000000c020", "00000000f5ff100000f40000000000000000c020",
        "00000000f5ff100000f40000000000000000c020", "00000000f5ff100000f40000000000000000c020",
        "00000000f5ff100000f40000000000000000c020", "00000000f5ff100000f40000000000000000c020",
        "00000000f5ff100000f40000000000000000c020", "00000000f5ff100000f40000000000000000c020",
        "00000000f5ff100000f40000000000000000c020", "00000000f5ff100000f40000000000000000c020",
        "00000000f5ff100000f40000000000000000c020", "000000000100100000000000000000000000c020",
        "05000900f5ff100000f80000000000000000c020", "05002c00f5ff100000f80000000000000000c020",
        "05002a00f5ff100000f80000000000000000c020", "05002b00f5ff100000f80000000000000000c020",
        "05002900f5ff100000f80000000000000000c020"};
    // These XFs take indices from 0 upwards in this order.
    for (const std::string_view xf : xfs) globals.XFs.push_back(MakeRecord<TXFRecord>(xrXF, Hex(xf)));
    static constexpr std::pair<std::uint16_t, const char16_t*> formats[] = {
        {5, u"\"￥\"#,##0;\"￥\"\\-#,##0"},
        {6, u"\"￥\"#,##0;[Red]\"￥\"\\-#,##0"},
        {7, u"\"￥\"#,##0.00;\"￥\"\\-#,##0.00"},
        {8, u"\"￥\"#,##0.00;[Red]\"￥\"\\-#,##0.00"},
        {42, u"_ \"￥\"* #,##0_ ;_ \"￥\"* \\-#,##0_ ;_ \"￥\"* \"-\"_ ;_ @_ "},
        {41, u"_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ "},
        {44, u"_ \"￥\"* #,##0.00_ ;_ \"￥\"* \\-#,##0.00_ ;_ \"￥\"* \"-\"?\?_ ;_ @_ "},
        {43, u"_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"?\?_ ;_ @_ "},
        {23, u"\\$#,##0_);\\(\\$#,##0\\)"},
        {24, u"\\$#,##0_);[Red]\\(\\$#,##0\\)"},
        {25, u"\\$#,##0.00_);\\(\\$#,##0.00\\)"},
        {26, u"\\$#,##0.00_);[Red]\\(\\$#,##0.00\\)"},
    };
    for (const auto& [index, text] : formats) {
        globals.Formats.push_back(MakeRecord<TFormatRecord>(xrFormat, TXlsPayload().U16(index).String16(text).Data()));
        // Maps the format text to its built-in index, so FormatIndex returns that index for the
        // same text.
        FFormats.emplace(text, index);
    }
    // emplace leaves a text already mapped above as it is.
    for (const std::uint16_t index : PortableBuiltinFormats) FFormats.emplace(BuiltinFormatString(index), index);
    // Measured from the default fonts so SetColumn can convert pixel widths before any sheet
    // exists.
    FModel.MeasureCharWidth();
}

std::uint16_t TXlsWorkbookBuilder::FontIndex(const TXlsFontSpec& font)
{
    std::vector<std::uint8_t> payload = FontPayload(font);
    if (const auto found = FFonts.find(payload); found != FFonts.end()) return found->second;
    auto& fonts = FModel.Globals.Fonts;
    // Index 4 is skipped: with 6 fonts stored, the new one gets 7.
    const auto index = static_cast<std::uint16_t>(fonts.size() < 4 ? fonts.size() : fonts.size() + 1);
    fonts.push_back(MakeRecord<TFontRecord>(xrFont, payload));
    FFonts.emplace(std::move(payload), index);
    return index;
}

std::uint16_t TXlsWorkbookBuilder::FormatIndex(WideStringView format)
{
    if (const auto found = FFormats.find(WideString(format)); found != FFormats.end()) return found->second;
    const std::uint16_t index = FNextFormat++;
    // Cut so that the index, count and option byte (5 bytes) plus the UTF-16 text fit one record,
    // while the key stays the full text, so the same format finds this index again.
    const WideStringView stored = format.substr(0, (XlsMaxRecordPayload - 5) / 2);
    FModel.Globals.Formats.push_back(MakeRecord<TFormatRecord>(xrFormat, TXlsPayload().U16(index).String16(stored).Data()));
    FFormats.emplace(format, index);
    return index;
}

std::uint16_t TXlsWorkbookBuilder::XFIndex(const TXlsCellFormat& format)
{
    std::vector<std::uint8_t> payload = XFPayload(format);
    if (const auto found = FXFs.find(payload); found != FXFs.end()) return found->second;
    auto& xfs = FModel.Globals.XFs;
    if (xfs.size() >= 4050) throw EXlsError(u"单元格格式过多: Excel 97-2003 工作簿最多保存 4000 种格式");
    // The XF's index is its position in the globals' list.
    const auto index = static_cast<std::uint16_t>(xfs.size());
    xfs.push_back(MakeRecord<TXFRecord>(xrXF, payload));
    FXFs.emplace(std::move(payload), index);
    return index;
}

std::uint16_t TXlsWorkbookBuilder::ColorIndex(std::uint32_t rgb) { return FPalette.ColorIndex(rgb); }

void TXlsWorkbookBuilder::FinishPalette()
{
    // With no changed entry, the model keeps no PALETTE record.
    if (!FPalette.Modified()) return;
    TXlsPayload p;
    p.U16(static_cast<std::uint16_t>(FPalette.Colors().size()));
    // A 16-bit count of 56, then each colour as 32 bits.
    for (const std::uint32_t color : FPalette.Colors()) p.U32(color);
    FModel.Globals.Palette = MakeRecord<TPaletteRecord>(xrPalette, p.Data());
}
