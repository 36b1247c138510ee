/*
 * Packs a page setup's Boolean options into two 16-bit words and back. One table pairs each
 * option's getter and setter with its word and mask, and both directions walk that table, so a new
 * entry covers writing and reading. Orientation is handled outside the table, because its bit
 * stands for a two-valued enum rather than a bool.
 */
#include "cells/GdPageSetupFlags.h"

#include "cells/GdPageSetup.h"

namespace {

// A set bit reads as portrait and a clear bit as landscape.
constexpr std::uint16_t PortraitBit = 1u << 1;

// One Boolean option of a page setup and the bit that stores it.
struct TFlagBit {
    // Points at either the Options or the Flags member of the word pair.
    std::uint16_t TGdPageSetupFlagWords::* Word;
    std::uint16_t Mask;
    bool (TGdCustomPageSetup::*Get)() const;
    void (TGdCustomPageSetup::*Set)(bool);
};

using TPS = TGdCustomPageSetup;
using TWords = TGdPageSetupFlagWords;

// Each entry owns one distinct bit, so the order of entries does not affect the result.
constexpr TFlagBit FlagBits[] = {
    {&TWords::Options, 1u << 3, &TPS::GetMonochrome, &TPS::SetMonochrome},
    {&TWords::Options, 1u << 4, &TPS::GetDraft, &TPS::SetDraft},
    {&TWords::Options, 1u << 7, &TPS::GetUseStartPageNumber, &TPS::SetUseStartPageNumber},
    {&TWords::Options, 1u << 12, &TPS::GetPrint3DControls, &TPS::SetPrint3DControls},
    {&TWords::Options, 1u << 13, &TPS::GetPrintHiddenCells, &TPS::SetPrintHiddenCells},
    {&TWords::Options, 1u << 14, &TPS::GetPrintBackgroundImage, &TPS::SetPrintBackgroundImage},
    {&TWords::Flags, 1, &TPS::GetIsAutoPageHeight, &TPS::SetIsAutoPageHeight},
    {&TWords::Flags, 2, &TPS::GetIsFitGridToPageWidth, &TPS::SetIsFitGridToPageWidth},
    {&TWords::Flags, 4, &TPS::GetIsExtendGridToPageHeidht, &TPS::SetIsExtendGridToPageHeidht},
    {&TWords::Flags, 8, &TPS::GetIsPrintGridLines, &TPS::SetIsPrintGridLines},
    {&TWords::Flags, 16, &TPS::GetIsPrintGridBorders, &TPS::SetIsPrintGridBorders},
};

} // namespace

TGdPageSetupFlagWords PageSetupFlagWords(const TGdCustomPageSetup& PageSetup)
{
    TGdPageSetupFlagWords words;
    // Both words start at zero, so any bit not set here is written as 0.
    if (PageSetup.GetOrientation() == TGdPrinterOrientation::poPortrait) words.Options |= PortraitBit;
    for (const TFlagBit& bit : FlagBits)
        if ((PageSetup.*bit.Get)()) words.*bit.Word |= bit.Mask;
    return words;
}

void ApplyPageSetupFlagWords(TGdCustomPageSetup& PageSetup, TGdPageSetupFlagWords Words)
{
    PageSetup.SetOrientation((Words.Options & PortraitBit) != 0 ? TGdPrinterOrientation::poPortrait
                                                                : TGdPrinterOrientation::poLandscape);
    // Every listed option is assigned, so a clear bit turns its option off rather than leaving it
    // unchanged.
    for (const TFlagBit& bit : FlagBits) (PageSetup.*bit.Set)((Words.*bit.Word & bit.Mask) != 0);
}
