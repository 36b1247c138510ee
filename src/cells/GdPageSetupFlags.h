#pragma once

#include <cstdint>

class TGdCustomPageSetup;

// The print options of a page setup packed into the two flag words a stored page setup holds.
// First word: bit 1 portrait, bit 3 monochrome, bit 4 draft, bit 7 numbering from the start page
// number, bit 12 printing 3D controls, bit 13 printing hidden cells, bit 14 printing the background
// image. Second word: 1 automatic page height, 2 fit to the page width, 4 extend to the page height,
// 8 grid lines, 16 grid borders. Other bits are written as 0 and ignored when read.
struct TGdPageSetupFlagWords {
    std::uint16_t Options = 0;
    std::uint16_t Flags = 0;

    friend bool operator==(const TGdPageSetupFlagWords&, const TGdPageSetupFlagWords&) = default;
};

TGdPageSetupFlagWords PageSetupFlagWords(const TGdCustomPageSetup& PageSetup);
// Sets every option that the words hold from them.
void ApplyPageSetupFlagWords(TGdCustomPageSetup& PageSetup, TGdPageSetupFlagWords Words);
