#pragma once

#include "platform/GdError.h"
#include "platform/WideString.h"

#include <cstdint>

// A BIFF8 stream or record that cannot be read. The messages are the fixed texts below.
class EXlsError : public EGdError {
public:
    using EGdError::EGdError;
};

namespace XlsMessages {
inline constexpr const char16_t* ReadFailed = u"读取记录失败. 文件无效";
inline constexpr const char16_t* StringReadError = u"读取记录出错";
inline constexpr const char16_t* DuplicateRow = u"重复的ROW记录";
inline constexpr const char16_t* TruncatedRecord = u"记录数据不完整. 文件无效";
inline constexpr const char16_t* Encrypted = u"文件已加密, 无法读取";
inline constexpr const char16_t* Biff5Unsupported = u"不支持 Excel 5.0/95 格式的工作簿";
inline constexpr const char16_t* NoWorkbookStream = u"文件中没有工作簿数据";
} // namespace XlsMessages

// "0x%x (NAME) 记录无效" with the record kind and its BIFF name: a record too short for its kind or
// with counts beyond its bytes.
[[noreturn]] void RaiseInvalidRecord(std::uint16_t kind);

// The BIFF name of a record kind ("NUMBER"); empty for kinds the reader does not know.
std::u16string_view XlsRecordName(std::uint16_t kind);

// Record kinds of BIFF8 used by the reader.
enum TXlsRecordKind : std::uint16_t {
    xrInteger = 0x0002,
    xrFormula = 0x0006,
    xrEOF = 0x000A,
    xrProtect = 0x0012,
    xrExternSheet = 0x0017,
    xrDateMode = 0x0022,
    xrFilePass = 0x002F,
    xrFont = 0x0031,
    xrContinue = 0x003C,
    xrPane = 0x0041,
    xrDefColWidth = 0x0055,
    xrColInfo = 0x007D,
    xrBoundSheet = 0x0085,
    xrPalette = 0x0092,
    xrStandardWidth = 0x0099,
    xrMulRK = 0x00BD,
    xrMulBlank = 0x00BE,
    xrRString = 0x00D6,
    xrXF = 0x00E0,
    xrMergedCells = 0x00E5,
    xrSST = 0x00FC,
    xrLabelSST = 0x00FD,
    xrSupBook = 0x01AE,
    xrDimensions = 0x0200,
    xrBlank = 0x0201,
    xrNumber = 0x0203,
    xrLabel = 0x0204,
    xrBoolErr = 0x0205,
    xrString = 0x0207,
    xrRow = 0x0208,
    xrArray = 0x0221,
    xrDefaultRowHeight = 0x0225,
    xrTable = 0x0236,
    xrWindow2 = 0x023E,
    xrRK = 0x027E,
    xrFormat = 0x041E,
    xrShrFmla = 0x04BC,
    xrBOF = 0x0809,
};

// Cell records of BIFF2 to BIFF4, which a BIFF8 reader does not decode.
enum TXlsOldCellKind : std::uint16_t {
    xrOldBlank = 0x0001,
    xrOldNumber = 0x0003,
    xrOldLabel = 0x0004,
    xrOldBoolErr = 0x0005,
    xrOldFormula3 = 0x0206,
    xrOldFormula4 = 0x0406,
};

// Limits of a BIFF8 sheet.
constexpr int XlsMaxRows = 65536;
constexpr int XlsMaxCols = 256;

// The text of a BIFF error code: "#NULL!", "#DIV/0!", ... and "#???" for unknown codes.
WideString BiffErrorText(std::uint8_t code);

// The number an RK value stands for.
double DecodeRK(std::uint32_t rk);
