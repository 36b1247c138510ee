#pragma once

#include "cells/GdPageMargins.h"
#include "cells/GdPaperSizes.h"
#include "cells/GdPrintGridRange.h"
#include "cells/GdPrintTitles.h"
#include "platform/WideString.h"

#include <cstdint>
#include <utility>

enum class TGdPrinterOrientation : std::uint8_t { poPortrait, poLandscape };

// How a grid is printed: paper, orientation, margins, scale, the cells to print, the title rows
// and columns, the page header and footer, the report titles above the first page and the print
// options. The printer and the page setup dialog work on it; it holds no printing code itself.
class TGdCustomPageSetup {
public:
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 500;

    TGdCustomPageSetup(const TGdCustomPageSetup&) = delete;
    TGdCustomPageSetup& operator=(const TGdCustomPageSetup&) = delete;
    virtual ~TGdCustomPageSetup() = default;

    // Copies every value, the margins, the print range and the three title collections item by item.
    void Assign(const TGdCustomPageSetup& Source);

    // Centre the printed block between the left and right (top and bottom) margins.
    bool GetCenterHorzAlign() const { return FValues.CenterHorzAlign; }
    void SetCenterHorzAlign(bool Value) { FValues.CenterHorzAlign = Value; }
    bool GetCenterVertAlign() const { return FValues.CenterVertAlign; }
    void SetCenterVertAlign(bool Value) { FValues.CenterVertAlign = Value; }
    // The title of the print job.
    const WideString& GetDocumentName() const { return FValues.DocumentName; }
    void SetDocumentName(WideString Name) { FValues.DocumentName = std::move(Name); }
    bool GetIsPrintGridLines() const { return FValues.IsPrintGridLines; }
    void SetIsPrintGridLines(bool Value) { FValues.IsPrintGridLines = Value; }
    // A frame around the printed block.
    bool GetIsPrintGridBorders() const { return FValues.IsPrintGridBorders; }
    void SetIsPrintGridBorders(bool Value) { FValues.IsPrintGridBorders = Value; }
    // All printed columns on one page width.
    bool GetIsFitGridToPageWidth() const { return FValues.IsFitGridToPageWidth; }
    void SetIsFitGridToPageWidth(bool Value) { FValues.IsFitGridToPageWidth = Value; }
    // Rows below the print area are added until each page is full.
    bool GetIsExtendGridToPageHeidht() const { return FValues.IsExtendGridToPageHeidht; }
    void SetIsExtendGridToPageHeidht(bool Value) { FValues.IsExtendGridToPageHeidht = Value; }
    // The print scale in percent, held to MinZoom .. MaxZoom: page sizes are divided by it.
    int GetZoom() const { return FValues.Zoom; }
    void SetZoom(int Percent);
    // The width of a printed grid line in twips.
    int GetGridLineTwips() const { return FValues.GridLineTwips; }
    void SetGridLineTwips(int Twips) { FValues.GridLineTwips = Twips; }
    // Above 0: every page holds exactly this many body rows (columns).
    int GetPageRowCount() const { return FValues.PageRowCount; }
    void SetPageRowCount(int Count) { FValues.PageRowCount = Count; }
    int GetPageColCount() const { return FValues.PageColCount; }
    void SetPageColCount(int Count) { FValues.PageColCount = Count; }
    // A paper size code (GdPaperSizes.h); PaperSizeUser takes the size from the two millimetre values.
    int GetPaperSize() const { return FValues.PaperSize; }
    void SetPaperSize(int Code) { FValues.PaperSize = Code; }
    double GetPaperWidthMM() const { return FValues.PaperWidthMM; }
    void SetPaperWidthMM(double MM) { FValues.PaperWidthMM = MM; }
    double GetPaperHeightMM() const { return FValues.PaperHeightMM; }
    void SetPaperHeightMM(double MM) { FValues.PaperHeightMM = MM; }
    // The paper height follows the rows to print, and the paper becomes user-defined.
    bool GetIsAutoPageHeight() const { return FValues.IsAutoPageHeight; }
    void SetIsAutoPageHeight(bool Value) { FValues.IsAutoPageHeight = Value; }
    bool GetMonochrome() const { return FValues.Monochrome; }
    void SetMonochrome(bool Value) { FValues.Monochrome = Value; }
    TGdPrinterOrientation GetOrientation() const { return FValues.Orientation; }
    void SetOrientation(TGdPrinterOrientation Orientation) { FValues.Orientation = Orientation; }
    bool GetDraft() const { return FValues.Draft; }
    void SetDraft(bool Value) { FValues.Draft = Value; }
    // Print the drop-down and spin buttons of cells.
    bool GetPrint3DControls() const { return FValues.Print3DControls; }
    void SetPrint3DControls(bool Value) { FValues.Print3DControls = Value; }
    bool GetPrintHiddenCells() const { return FValues.PrintHiddenCells; }
    void SetPrintHiddenCells(bool Value) { FValues.PrintHiddenCells = Value; }
    bool GetPrintBackgroundImage() const { return FValues.PrintBackgroundImage; }
    void SetPrintBackgroundImage(bool Value) { FValues.PrintBackgroundImage = Value; }
    // Whether pages are numbered from StartPageNumber.
    bool GetUseStartPageNumber() const { return FValues.UseStartPageNumber; }
    void SetUseStartPageNumber(bool Value) { FValues.UseStartPageNumber = Value; }
    int GetStartPageNumber() const { return FValues.StartPageNumber; }
    void SetStartPageNumber(int Number) { FValues.StartPageNumber = Number; }

    TGdPageMargins& GetMargins() { return FMargins; }
    const TGdPageMargins& GetMargins() const { return FMargins; }
    TGdPrintGridRange& GetPrintBounds() { return FPrintBounds; }
    const TGdPrintGridRange& GetPrintBounds() const { return FPrintBounds; }
    TGdReprotTitles& GetReportTitles() { return FReportTitles; }
    const TGdReprotTitles& GetReportTitles() const { return FReportTitles; }
    TGdPageColontitles& GetPageHeader() { return FPageHeader; }
    const TGdPageColontitles& GetPageHeader() const { return FPageHeader; }
    TGdPageColontitles& GetPageFooter() { return FPageFooter; }
    const TGdPageColontitles& GetPageFooter() const { return FPageFooter; }

protected:
    // A4 portrait at 100 %, centred horizontally, every non-fixed cell, nothing else set.
    TGdCustomPageSetup() = default;

private:
    // The plain values, kept together so that Assign copies all of them at once.
    struct TValues {
        bool CenterHorzAlign = true;
        bool CenterVertAlign = false;
        WideString DocumentName;
        bool IsPrintGridLines = false;
        bool IsPrintGridBorders = false;
        bool IsFitGridToPageWidth = false;
        bool IsExtendGridToPageHeidht = false;
        int Zoom = 100;
        int GridLineTwips = 0;
        int PageRowCount = 0;
        int PageColCount = 0;
        int PaperSize = PaperSizeA4;
        double PaperWidthMM = 210;
        double PaperHeightMM = 297;
        bool IsAutoPageHeight = false;
        bool Monochrome = false;
        TGdPrinterOrientation Orientation = TGdPrinterOrientation::poPortrait;
        bool Draft = false;
        bool Print3DControls = false;
        bool PrintHiddenCells = false;
        bool PrintBackgroundImage = false;
        bool UseStartPageNumber = false;
        int StartPageNumber = 1;
    };

    TValues FValues;
    TGdPageMargins FMargins;
    TGdPrintGridRange FPrintBounds;
    TGdReprotTitles FReportTitles;
    TGdPageColontitles FPageHeader;
    TGdPageColontitles FPageFooter;
};

// A sheet's page setup: the base defaults with grid lines printed 8 twips wide.
class TVelaSheetPageSetup : public TGdCustomPageSetup {
public:
    TVelaSheetPageSetup();
};
