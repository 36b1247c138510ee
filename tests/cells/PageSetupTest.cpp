/*
 * Checks page setups: the defaults of a new sheet, the clamping of zoom, copying by Assign, and
 * packing orientation and Boolean options into two flag words and back. It also checks where a
 * header cell keeps its alignment, and that bad item indexes are refused. FillTitles and
 * SetEveryValue move settings and collections away from what a target holds. ExpectSameValues and
 * ExpectSameTitles then compare two setups field by field, so a value or item that a copy misses
 * shows up as a failure.
 */
#include "cells/GdPageSetup.h"
#include "cells/GdPageSetupFlags.h"
#include "platform/GdError.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using enum TGdGridHorzAlign;

namespace {

// Title collections with Count items, each told apart by its index and a caption outside GBK.
void FillTitles(TGdCustomPageSetup& PageSetup, int ReportTitles, int HeaderCells, int FooterCells, int Seed)
{
    // Seed shifts the letter, so a source filled with seed 0 and a target filled with seed 10 hold
    // different captions at the same index; the emoji needs a surrogate pair in UTF-16.
    auto caption = [Seed](int i) {
        return u"页" + std::u16string(1, static_cast<char16_t>(u'A' + Seed + i)) + u"\U0001F600";
    };
    // Clearing first makes each collection hold exactly the count asked for, whatever the setup
    // held before.
    PageSetup.GetReportTitles().Clear();
    for (int i = 0; i < ReportTitles; ++i) {
        TGdReportTitle& title = PageSetup.GetReportTitles().Add();
        title.SetCaption(caption(i));
        // Right alignment and false differ from a new title's centre and true, checked in the
        // header-cell test, so a field that is not copied shows.
        title.SetAlign(haRight);
        title.SetHeight(20 + i);
        title.SetPrintOnAllPages(false);
        TGdFont font;
        font.SetSize(14 + i);
        title.SetFont(font);
    }
    for (TGdPageColontitles* cells : {&PageSetup.GetPageHeader(), &PageSetup.GetPageFooter()}) {
        cells->Clear();
        // The loop visits the header and then the footer, so comparing the pointer picks which of
        // the two counts applies.
        const int count = cells == &PageSetup.GetPageHeader() ? HeaderCells : FooterCells;
        for (int i = 0; i < count; ++i) {
            TGdPageColontitle& cell = cells->Add();
            cell.SetCaption(caption(i));
            // Left alignment and false differ from a new header cell's general alignment and true.
            cell.SetHorzAlign(haLeft);
            cell.GetStyle().SetBgColor(0x00123456);
            cell.SetCol(i);
            cell.SetRow(1);
            cell.SetHeight(30 + i);
            cell.SetPrintOnAllPages(false);
            TGdFont font;
            font.SetName("黑体");
            cell.SetFont(font);
        }
    }
}

void ExpectSameTitles(const TGdCustomPageSetup& Expected, const TGdCustomPageSetup& Actual)
{
    // ASSERT returns from this helper when the counts differ, so the loop never indexes past the
    // shorter collection.
    ASSERT_EQ(Actual.GetReportTitles().GetCount(), Expected.GetReportTitles().GetCount());
    for (int i = 0; i < Expected.GetReportTitles().GetCount(); ++i) {
        const TGdReportTitle& e = Expected.GetReportTitles().GetItem(i);
        const TGdReportTitle& a = Actual.GetReportTitles().GetItem(i);
        EXPECT_EQ(a.GetCaption(), e.GetCaption());
        EXPECT_EQ(a.GetAlign(), e.GetAlign());
        EXPECT_EQ(a.GetHeight(), e.GetHeight());
        EXPECT_EQ(a.GetPrintOnAllPages(), e.GetPrintOnAllPages());
        EXPECT_EQ(a.GetFont(), e.GetFont());
    }
    const std::pair<const TGdPageColontitles*, const TGdPageColontitles*> bands[] = {
        {&Expected.GetPageHeader(), &Actual.GetPageHeader()}, {&Expected.GetPageFooter(), &Actual.GetPageFooter()}};
    for (const auto& [expected, actual] : bands) {
        ASSERT_EQ(actual->GetCount(), expected->GetCount());
        for (int i = 0; i < expected->GetCount(); ++i) {
            const TGdPageColontitle& e = expected->GetItem(i);
            const TGdPageColontitle& a = actual->GetItem(i);
            EXPECT_EQ(a.GetCaption(), e.GetCaption());
            EXPECT_EQ(a.GetHorzAlign(), e.GetHorzAlign());
            EXPECT_EQ(a.GetStyle().GetBgColor(), e.GetStyle().GetBgColor());
            EXPECT_EQ(a.GetCol(), e.GetCol());
            EXPECT_EQ(a.GetRow(), e.GetRow());
            EXPECT_EQ(a.GetHeight(), e.GetHeight());
            EXPECT_EQ(a.GetPrintOnAllPages(), e.GetPrintOnAllPages());
            EXPECT_EQ(a.GetFont(), e.GetFont());
        }
    }
}

// Every value away from its default.
void SetEveryValue(TGdCustomPageSetup& PageSetup)
{
    // Horizontal centring is on for a new sheet, so it is turned off here; the other options are
    // turned on or changed.
    PageSetup.SetCenterHorzAlign(false);
    PageSetup.SetCenterVertAlign(true);
    PageSetup.SetDocumentName(u"月报\U0001F600");
    PageSetup.SetIsPrintGridLines(false);
    PageSetup.SetIsPrintGridBorders(true);
    PageSetup.SetIsFitGridToPageWidth(true);
    PageSetup.SetIsExtendGridToPageHeidht(true);
    PageSetup.SetZoom(75);
    PageSetup.SetGridLineTwips(15);
    PageSetup.SetPageRowCount(40);
    PageSetup.SetPageColCount(6);
    // A user paper size is the case that carries the width and height set just after it.
    PageSetup.SetPaperSize(PaperSizeUser);
    PageSetup.SetPaperWidthMM(100.5);
    PageSetup.SetPaperHeightMM(150.25);
    PageSetup.SetIsAutoPageHeight(true);
    PageSetup.SetMonochrome(true);
    PageSetup.SetOrientation(TGdPrinterOrientation::poLandscape);
    PageSetup.SetDraft(true);
    PageSetup.SetPrint3DControls(true);
    PageSetup.SetPrintHiddenCells(true);
    PageSetup.SetPrintBackgroundImage(true);
    PageSetup.SetUseStartPageNumber(true);
    PageSetup.SetStartPageNumber(7);
    for (std::size_t i = 0; i < TGdPageMargins::Count; ++i)
        PageSetup.GetMargins().Set(static_cast<TGdMarginIndex>(i), 5.0 + static_cast<double>(i));
    // Print-all is off and the twelve numbers 2 to 13 match none of a new sheet's 1, 0 or -1, so
    // every field of the range differs from its default.
    PageSetup.GetPrintBounds() = {false, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
}

void ExpectSameValues(const TGdCustomPageSetup& Expected, const TGdCustomPageSetup& Actual)
{
    EXPECT_EQ(Actual.GetCenterHorzAlign(), Expected.GetCenterHorzAlign());
    EXPECT_EQ(Actual.GetCenterVertAlign(), Expected.GetCenterVertAlign());
    EXPECT_EQ(Actual.GetDocumentName(), Expected.GetDocumentName());
    EXPECT_EQ(Actual.GetZoom(), Expected.GetZoom());
    EXPECT_EQ(Actual.GetGridLineTwips(), Expected.GetGridLineTwips());
    EXPECT_EQ(Actual.GetPageRowCount(), Expected.GetPageRowCount());
    EXPECT_EQ(Actual.GetPageColCount(), Expected.GetPageColCount());
    EXPECT_EQ(Actual.GetPaperSize(), Expected.GetPaperSize());
    EXPECT_EQ(Actual.GetPaperWidthMM(), Expected.GetPaperWidthMM());
    EXPECT_EQ(Actual.GetPaperHeightMM(), Expected.GetPaperHeightMM());
    EXPECT_EQ(Actual.GetStartPageNumber(), Expected.GetStartPageNumber());
    // Orientation and every Boolean option.
    EXPECT_EQ(PageSetupFlagWords(Actual), PageSetupFlagWords(Expected));
    EXPECT_TRUE(Actual.GetMargins() == Expected.GetMargins());
    EXPECT_TRUE(Actual.GetPrintBounds() == Expected.GetPrintBounds());
}

} // namespace

TEST(PageSetup, NewSheetPrintsEveryCellOnA4PortraitAtFullSize)
{
    const TVelaSheetPageSetup setup;
    const TGdPrintGridRange& bounds = setup.GetPrintBounds();
    EXPECT_TRUE(bounds.IsPrintAll);
    EXPECT_EQ(bounds.TopRow, 1);
    EXPECT_EQ(bounds.LeftCol, 1);
    // The counts of -1 go with print-all set; printing starts at row 1 and column 1.
    EXPECT_EQ(bounds.RowCount, -1);
    EXPECT_EQ(bounds.ColCount, -1);
    for (const int titleValue : {bounds.TopTitleRow, bounds.TopTitleRowCount, bounds.BottomTitleRow,
                                 bounds.BottomTitleRowCount, bounds.LeftTitleCol, bounds.LeftTitleColCount,
                                 bounds.RightTitleCol, bounds.RightTitleColCount})
        EXPECT_EQ(titleValue, 0);

    EXPECT_EQ(setup.GetPaperSize(), PaperSizeA4);
    EXPECT_EQ(PaperSizeName(setup.GetPaperSize()), "psA4");
    EXPECT_EQ(setup.GetPaperWidthMM(), 210);
    EXPECT_EQ(setup.GetPaperHeightMM(), 297);
    EXPECT_EQ(setup.GetOrientation(), TGdPrinterOrientation::poPortrait);
    EXPECT_EQ(setup.GetZoom(), 100);
    for (std::size_t i = 0; i < TGdPageMargins::Count; ++i)
        EXPECT_EQ(setup.GetMargins().Get(static_cast<TGdMarginIndex>(i)), 12.7) << i;
    EXPECT_TRUE(setup.GetCenterHorzAlign());
    EXPECT_FALSE(setup.GetCenterVertAlign());
    EXPECT_EQ(setup.GetGridLineTwips(), 8);
    // Grid lines are the only option on.
    EXPECT_EQ(PageSetupFlagWords(setup), (TGdPageSetupFlagWords{0x0002, 0x0008}));
    EXPECT_EQ(setup.GetStartPageNumber(), 1);
    EXPECT_EQ(setup.GetPageRowCount(), 0);
    EXPECT_EQ(setup.GetPageColCount(), 0);
    EXPECT_TRUE(setup.GetDocumentName().empty());
    EXPECT_EQ(setup.GetReportTitles().GetCount(), 0);
    EXPECT_EQ(setup.GetPageHeader().GetCount(), 0);
    EXPECT_EQ(setup.GetPageFooter().GetCount(), 0);
}

TEST(PageSetup, MarginsByNameAreTheMarginsByIndex)
{
    TGdPageMargins margins;
    margins.SetLeftMarginMM(1);
    margins.SetTopMarginMM(2);
    margins.SetRightMarginMM(3);
    margins.SetBottomMarginMM(4);
    margins.SetHeaderMarginMM(5);
    margins.SetFooterMarginMM(6);
    // The index order runs left, top, right, bottom, header, footer, which matches the values 1 to
    // 6 set by name.
    for (std::size_t i = 0; i < TGdPageMargins::Count; ++i)
        EXPECT_EQ(margins.Get(static_cast<TGdMarginIndex>(i)), static_cast<double>(i + 1)) << i;
    EXPECT_EQ(margins.GetHeaderMarginMM(), 5);
}

TEST(PageSetup, AssignLeavesExactlyTheSourceItems)
{
    const struct {
        int Titles, Header, Footer;
    } held[] = {{0, 0, 0}, {1, 4, 2}, {5, 5, 5}, {3, 2, 1}};
    TVelaSheetPageSetup source;
    SetEveryValue(source);
    FillTitles(source, 3, 2, 1, 0);
    for (const auto& h : held) {
        TVelaSheetPageSetup target;
        // Seed 10 gives the target captions that the source never has.
        FillTitles(target, h.Titles, h.Header, h.Footer, 10);
        target.Assign(source);
        SCOPED_TRACE(testing::Message() << "held " << h.Titles << ", " << h.Header << ", " << h.Footer);
        ExpectSameValues(source, target);
        ExpectSameTitles(source, target);

        // The copies are the destination's own.
        target.GetPageHeader().GetItem(0).SetHorzAlign(haCenter);
        target.GetReportTitles().GetItem(0).SetCaption(u"改");
        // The source keeps its left alignment and caption, so the target's items are separate
        // objects from the source's.
        EXPECT_EQ(source.GetPageHeader().GetItem(0).GetHorzAlign(), haLeft);
        EXPECT_NE(source.GetReportTitles().GetItem(0).GetCaption(), u"改");
    }
}

TEST(PageSetup, AssignFromItselfKeepsEverything)
{
    TVelaSheetPageSetup setup;
    SetEveryValue(setup);
    FillTitles(setup, 3, 2, 1, 0);
    TVelaSheetPageSetup copy;
    // A copy taken before the self-assignment serves as the reference, since setup itself is the
    // object under test.
    copy.Assign(setup);

    // Assigning a setup to itself keeps every value and item, as the comparison with the copy
    // shows.
    setup.Assign(setup);
    ExpectSameValues(copy, setup);
    ExpectSameTitles(copy, setup);
}

TEST(PageSetup, ZoomIsHeldToTheDialogRange)
{
    const struct {
        int Set, Held;
    } cases[] = {{INT_MIN, 10}, {-100, 10}, {0, 10}, {9, 10}, {10, 10}, {100, 100},
                 {500, 500},    {501, 500}, {INT_MAX, 500}};
    TVelaSheetPageSetup setup;
    for (const auto& c : cases) {
        setup.SetZoom(c.Set);
        EXPECT_EQ(setup.GetZoom(), c.Held) << c.Set;
    }
}

TEST(PageSetup, EachOptionHasItsOwnBitAndComesBack)
{
    using TSetter = std::function<void(TGdCustomPageSetup&)>;
    const struct {
        const char* Name;
        TSetter Set;
        TGdPageSetupFlagWords Words; // on a base page setup in landscape, which sets no bit
    } cases[] = {
        {"portrait", [](TGdCustomPageSetup& s) { s.SetOrientation(TGdPrinterOrientation::poPortrait); }, {0x0002, 0}},
        {"Monochrome", [](TGdCustomPageSetup& s) { s.SetMonochrome(true); }, {0x0008, 0}},
        {"Draft", [](TGdCustomPageSetup& s) { s.SetDraft(true); }, {0x0010, 0}},
        {"UseStartPageNumber", [](TGdCustomPageSetup& s) { s.SetUseStartPageNumber(true); }, {0x0080, 0}},
        {"Print3DControls", [](TGdCustomPageSetup& s) { s.SetPrint3DControls(true); }, {0x1000, 0}},
        {"PrintHiddenCells", [](TGdCustomPageSetup& s) { s.SetPrintHiddenCells(true); }, {0x2000, 0}},
        {"PrintBackgroundImage", [](TGdCustomPageSetup& s) { s.SetPrintBackgroundImage(true); }, {0x4000, 0}},
        {"IsAutoPageHeight", [](TGdCustomPageSetup& s) { s.SetIsAutoPageHeight(true); }, {0, 1}},
        {"IsFitGridToPageWidth", [](TGdCustomPageSetup& s) { s.SetIsFitGridToPageWidth(true); }, {0, 2}},
        {"IsExtendGridToPageHeidht", [](TGdCustomPageSetup& s) { s.SetIsExtendGridToPageHeidht(true); }, {0, 4}},
        {"IsPrintGridLines", [](TGdCustomPageSetup& s) { s.SetIsPrintGridLines(true); }, {0, 8}},
        {"IsPrintGridBorders", [](TGdCustomPageSetup& s) { s.SetIsPrintGridBorders(true); }, {0, 16}},
    };
    // Each case starts from zero words and turns one option on, then applies the resulting words
    // to a fresh sheet setup.
    for (const auto& c : cases) {
        TVelaSheetPageSetup setup;
        ApplyPageSetupFlagWords(setup, {}); // landscape, every option off
        c.Set(setup);
        EXPECT_EQ(PageSetupFlagWords(setup), c.Words) << c.Name;

        TVelaSheetPageSetup read;
        // A fresh setup starts in portrait with grid lines on; getting exactly c.Words back shows
        // that applying the words replaces those defaults rather than adding to them.
        ApplyPageSetupFlagWords(read, c.Words);
        EXPECT_EQ(PageSetupFlagWords(read), c.Words) << c.Name;
    }
}

TEST(PageSetup, LandscapeClearsThePortraitBitAndComesBack)
{
    TVelaSheetPageSetup setup;
    SetEveryValue(setup);
    const TGdPageSetupFlagWords words = PageSetupFlagWords(setup);
    // SetEveryValue chose landscape, so the portrait bit is clear.
    EXPECT_EQ(words.Options & 0x0002, 0);
    EXPECT_EQ(words.Options & 0x0C21, 0) << "bits 0, 5, 10 and 11 are written as 0";

    TVelaSheetPageSetup read;
    ApplyPageSetupFlagWords(read, words);
    EXPECT_EQ(read.GetOrientation(), TGdPrinterOrientation::poLandscape);
    EXPECT_EQ(PageSetupFlagWords(read), words);

    // Bits that mean nothing are ignored.
    ApplyPageSetupFlagWords(read, {static_cast<std::uint16_t>(words.Options | 0x8C21),
                                   static_cast<std::uint16_t>(words.Flags | 0xFFE0)});
    // 0x8C21 adds bit 15 to the four bits written as 0, and 0xFFE0 sets every bit of the second
    // word above the five options (values 1 to 16); reading the words back gives the same result
    // without them.
    EXPECT_EQ(PageSetupFlagWords(read), words);
}

TEST(PageSetup, HeaderCellAlignmentLivesInItsStyle)
{
    TGdPageColontitle cell;
    // A new header cell starts general-aligned and printed on all pages.
    EXPECT_EQ(cell.GetHorzAlign(), haGeneral);
    EXPECT_TRUE(cell.GetPrintOnAllPages());
    cell.SetHorzAlign(haRight);
    EXPECT_EQ(cell.GetStyle().GetHorzAlign(), haRight);

    TGdGridStyle centred;
    centred.SetHorzAlign(haCenter);
    // Replacing the style replaces the alignment too, since the alignment is read from the style.
    cell.SetStyle(centred);
    EXPECT_EQ(cell.GetHorzAlign(), haCenter);

    // Report titles start centred instead.
    EXPECT_EQ(TGdReportTitle().GetAlign(), haCenter);
    EXPECT_TRUE(TGdReportTitle().GetPrintOnAllPages());
}

TEST(PageSetup, ItemIndexesOutsideTheCollectionAreRefused)
{
    TVelaSheetPageSetup setup;
    // With one footer item, 0 is the only valid index, so both -1 and 1 must throw.
    setup.GetPageFooter().Add();
    for (const int index : {-1, 1}) {
        try {
            setup.GetPageFooter().GetItem(index);
            ADD_FAILURE() << index;
        } catch (const EGdError& error) {
            // The message carries the index that was refused.
            EXPECT_EQ(error.Message(), u"List index out of bounds (" + std::u16string(index < 0 ? u"-1" : u"1") + u")");
        }
    }
}
