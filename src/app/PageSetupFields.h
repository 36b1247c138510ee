#pragma once

#include "platform/WideString.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// The pages of the page setup dialog, in tab order.
enum class TPageSetupPage : std::uint8_t { ppPage, ppMargins, ppHeaderFooter, ppReportTitles, ppPrinter };
inline constexpr int PageSetupPageCount = 5;
// " 页面 ", " 页边距 ", " 页眉/页脚 ", " 报表标题 ", " 打印机 ".
WideStringView PageSetupPageCaption(TPageSetupPage Page);

// The text fields of the page setup dialog.
enum TPageSetupField : std::uint8_t {
    pfPrintTopRow,
    pfPrintLeftCol,
    pfPrintRowCount,
    pfPrintColCount,
    pfZoom,
    pfTopTitleRow,
    pfTopTitleRowCount,
    pfBottomTitleRow,
    pfBottomTitleRowCount,
    pfLeftTitleCol,
    pfLeftTitleColCount,
    pfRightTitleCol,
    pfRightTitleColCount,
    pfStartPage,
    pfTopMargin,
    pfBottomMargin,
    pfLeftMargin,
    pfRightMargin,
    pfHeaderMargin,
    pfFooterMargin,
    pfPageRowCount,
    pfPageColCount,
    pfPaperWidth,
    pfPaperHeight,
};
inline constexpr std::size_t PageSetupFieldCount = pfPaperHeight + 1;

// The check boxes of the page setup dialog.
enum TPageSetupCheck : std::uint8_t {
    pcPrintGridLines,
    pcPrintGridBorders,
    pcFitGridToPageWidth,
    pcExtendGridToPageHeight,
    pcPrint3DControls,
    pcPrintHiddenCells,
    pcPrintBackgroundImage,
    pcMonochrome,
    pcCenterHorzAlign,
    pcCenterVertAlign,
    pcAutoPageHeight,
};
inline constexpr std::size_t PageSetupCheckCount = pcAutoPageHeight + 1;

// Which typed characters a field takes (pasted text is not filtered: the OK check reads it).
enum class TPageSetupKeys : std::uint8_t {
    pkDecimal, // digits, "." and backspace: millimetres
    pkDigits,  // digits and backspace: rows, columns, zoom and page numbers
    pkSigned,  // digits, "-" and backspace: the print area's counts
};

// The page a field is on and the characters it takes.
TPageSetupPage PageOfField(TPageSetupField Field);
TPageSetupKeys KeysOfField(TPageSetupField Field);
bool AcceptsPageSetupKey(TPageSetupKeys Keys, char16_t Key);

// What the print area's counts and the per-page counts show instead of their sentinels.
inline constexpr const char16_t* AllLinesText = u"全部";
inline constexpr const char16_t* AutomaticText = u"自动";

// Millimetres as the dialog shows them: rounded to two decimals, without trailing zeros ("12.7",
// "100").
WideString FormatMillimetres(double MM);
// A decimal number typed into a millimetre field: digits with at most one "." and an optional
// leading sign, nothing else; none for anything else, including an empty text.
std::optional<double> ReadMillimetres(WideStringView Text);
