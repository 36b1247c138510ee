#include "platform/GdPrinterPapers.h"

#include <array>
#include <cstddef>

namespace {

constexpr double Inch = 25.4;

// Indexed by code - 1; a zero size marks a reserved code.
constexpr std::array<TGdPaperMM, 68> Papers = {{
    {8.5 * Inch, 11 * Inch},       // Letter
    {8.5 * Inch, 11 * Inch},       // Letter small
    {11 * Inch, 17 * Inch},        // Tabloid
    {17 * Inch, 11 * Inch},        // Ledger
    {8.5 * Inch, 14 * Inch},       // Legal
    {5.5 * Inch, 8.5 * Inch},      // Statement
    {7.25 * Inch, 10.5 * Inch},    // Executive
    {297, 420},                    // A3
    {210, 297},                    // A4
    {210, 297},                    // A4 small
    {148, 210},                    // A5
    {257, 364},                    // B4 (JIS)
    {182, 257},                    // B5 (JIS)
    {8.5 * Inch, 13 * Inch},       // Folio
    {215, 275},                    // Quarto
    {10 * Inch, 14 * Inch},        // 10 x 14 in
    {11 * Inch, 17 * Inch},        // 11 x 17 in
    {8.5 * Inch, 11 * Inch},       // Note
    {3.875 * Inch, 8.875 * Inch},  // Envelope #9
    {4.125 * Inch, 9.5 * Inch},    // Envelope #10
    {4.5 * Inch, 10.375 * Inch},   // Envelope #11
    {4.75 * Inch, 11 * Inch},      // Envelope #12
    {5 * Inch, 11.5 * Inch},       // Envelope #14
    {17 * Inch, 22 * Inch},        // C size sheet
    {22 * Inch, 34 * Inch},        // D size sheet
    {34 * Inch, 44 * Inch},        // E size sheet
    {110, 220},                    // Envelope DL
    {162, 229},                    // Envelope C5
    {324, 458},                    // Envelope C3
    {229, 324},                    // Envelope C4
    {114, 162},                    // Envelope C6
    {114, 229},                    // Envelope C65
    {250, 353},                    // Envelope B4
    {176, 250},                    // Envelope B5
    {176, 125},                    // Envelope B6
    {110, 230},                    // Envelope Italy
    {3.875 * Inch, 7.5 * Inch},    // Envelope Monarch
    {3.625 * Inch, 6.5 * Inch},    // 6 3/4 Envelope
    {14.875 * Inch, 11 * Inch},    // US standard fanfold
    {8.5 * Inch, 12 * Inch},       // German standard fanfold
    {8.5 * Inch, 13 * Inch},       // German legal fanfold
    {250, 353},                    // B4 (ISO)
    {100, 148},                    // Japanese postcard
    {9 * Inch, 11 * Inch},         // 9 x 11 in
    {10 * Inch, 11 * Inch},        // 10 x 11 in
    {15 * Inch, 11 * Inch},        // 15 x 11 in
    {220, 220},                    // Envelope invite
    {0, 0},                        // reserved
    {0, 0},                        // reserved
    {9.5 * Inch, 12 * Inch},       // Letter extra
    {9.5 * Inch, 15 * Inch},       // Legal extra
    {11.69 * Inch, 18 * Inch},     // Tabloid extra
    {9.27 * Inch, 12.69 * Inch},   // A4 extra
    {8.275 * Inch, 11 * Inch},     // Letter transverse
    {210, 297},                    // A4 transverse
    {9.5 * Inch, 12 * Inch},       // Letter extra transverse
    {227, 356},                    // Super A
    {305, 487},                    // Super B
    {8.5 * Inch, 12.69 * Inch},    // Letter plus
    {210, 330},                    // A4 plus
    {148, 210},                    // A5 transverse
    {182, 257},                    // B5 (JIS) transverse
    {322, 445},                    // A3 extra
    {174, 235},                    // A5 extra
    {201, 276},                    // B5 (ISO) extra
    {420, 594},                    // A2
    {297, 420},                    // A3 transverse
    {322, 445},                    // A3 extra transverse
}};

} // namespace

std::optional<TGdPaperMM> StandardPaperSize(int Code)
{
    if (Code < 1 || Code > static_cast<int>(Papers.size())) return std::nullopt;
    const TGdPaperMM& paper = Papers[static_cast<std::size_t>(Code - 1)];
    if (paper.Width <= 0) return std::nullopt;
    return paper;
}
