/*
 * Turns raw BIFF8 codes into what the reader reports or stores. It builds the message for an
 * unreadable record with its kind in hex and, when known, its name, and gives the text of an error
 * cell code. It also gives the number packed in an RK value.
 */
#include "io/VlXlsUtils.h"

#include <cstdio>
#include <cstring>
#include <string>

void RaiseInvalidRecord(std::uint16_t kind)
{
    // "0x" plus at most four hex digits of a 16-bit kind fits with room to spare.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", kind);
    // The ASCII bytes are widened one per character.
    WideString message(hex, hex + std::strlen(hex));
    // Unknown kinds give an empty name, so only the hex is kept; 0x203 gives "0x203 (NUMBER)".
    if (const std::u16string_view name = XlsRecordName(kind); !name.empty()) message += u" (" + WideString(name) + u")";
    throw EXlsError(message + u" 记录无效");
}

std::u16string_view XlsRecordName(std::uint16_t kind)
{
    switch (kind) {
    case xrInteger: return u"INTEGER";
    case xrFormula: return u"FORMULA";
    case xrEOF: return u"EOF";
    case xrProtect: return u"PROTECT";
    case xrExternSheet: return u"EXTERNSHEET";
    case xrDateMode: return u"DATEMODE";
    case xrFilePass: return u"FILEPASS";
    case xrFont: return u"FONT";
    case xrContinue: return u"CONTINUE";
    case xrPane: return u"PANE";
    case xrDefColWidth: return u"DEFCOLWIDTH";
    case xrColInfo: return u"COLINFO";
    case xrBoundSheet: return u"BOUNDSHEET";
    case xrPalette: return u"PALETTE";
    case xrStandardWidth: return u"STANDARDWIDTH";
    case xrMulRK: return u"MULRK";
    case xrMulBlank: return u"MULBLANK";
    case xrRString: return u"RSTRING";
    case xrXF: return u"XF";
    case xrMergedCells: return u"MERGEDCELLS";
    case xrSST: return u"SST";
    case xrLabelSST: return u"LABELSST";
    case xrSupBook: return u"SUPBOOK";
    case xrDimensions: return u"DIMENSIONS";
    case xrBlank: return u"BLANK";
    case xrNumber: return u"NUMBER";
    case xrLabel: return u"LABEL";
    case xrBoolErr: return u"BOOLERR";
    case xrString: return u"STRING";
    case xrRow: return u"ROW";
    case xrArray: return u"ARRAY";
    case xrDefaultRowHeight: return u"DEFAULTROWHEIGHT";
    case xrTable: return u"TABLE";
    case xrWindow2: return u"WINDOW2";
    case xrRK: return u"RK";
    case xrFormat: return u"FORMAT";
    case xrShrFmla: return u"SHRFMLA";
    case xrBOF: return u"BOF";
    default: return {};
    }
}

WideString BiffErrorText(std::uint8_t code)
{
    switch (code) {
    case 0x00: return u"#NULL!";
    case 0x07: return u"#DIV/0!";
    case 0x0F: return u"#VALUE!";
    case 0x17: return u"#REF!";
    case 0x1D: return u"#NAME?";
    case 0x24: return u"#NUM!";
    case 0x2A: return u"#N/A";
    default: return u"#???";
    }
}

double DecodeRK(std::uint32_t rk)
{
    double value;
    // With bit 1 set, the upper 30 bits are a signed integer; the arithmetic shift keeps the sign,
    // so 0x0F gives 3.
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // Otherwise the upper 30 bits, with the two flag bits cleared, become the high 32 bits of
        // a double whose low 32 bits are zero.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    // Bit 0 divides either form by 100, so 0x0F gives 0.03.
    return (rk & 0x01) ? value / 100 : value;
}
