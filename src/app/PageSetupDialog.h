#pragma once

#include "app/PageSetupFields.h"
#include "app/PageSetupTitleGrids.h"
#include "cells/GdPaperSizes.h"
#include "platform/GdPrinter.h"
#include "platform/WideString.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class IGdPrompts;
class IGdTextMetrics;
class TGdCustomPageSetup;

// The page setup dialog ("页面设置") without its widgets: it edits one page setup, which takes
// the values only when OK finds every field acceptable; Cancel stores nothing. The controls are
// the public members; the view shows them and passes the user's changes through the operations.
class TGdPageSetupDialog {
public:
    // Fills the controls from Setup, which must outlive the dialog. Printers are the installed
    // ones (none: the list stays empty and "属性" is off), CurrentPrinter the one to show.
    TGdPageSetupDialog(IGdPrompts& Prompts, TGdCustomPageSetup& Setup, std::vector<TGdPrinterInfo> Printers,
                       const std::string& CurrentPrinter, const IGdTextMetrics* Metrics = nullptr);

    // The controls.
    std::array<WideString, PageSetupFieldCount> Texts;
    std::array<bool, PageSetupCheckCount> Checks{};
    TPageSetupPage ActivePage = TPageSetupPage::ppPage;

    // "全表页" (true) or "指定区域"; the four area fields are enabled only for the latter.
    bool GetPrintAll() const { return FPrintAll; }
    void SetPrintAll(bool Value) { FPrintAll = Value; }

    // "自定义大小" followed by the paper names in code order, "psUser" last.
    static const std::vector<WideString>& PaperNames();
    // The selected entry of PaperNames(), -1 for none.
    int GetPaperIndex() const { return FPaperIndex; }
    // Choosing a paper: the size fields are editable for a paper of any size; a standard paper
    // shows its size, turned for "横向".
    void SelectPaper(int Index);
    bool PaperSizeEditable() const { return SelectedPaperCode() == PaperSizeUser; }
    // "横向" (true) or "纵向": a change exchanges the shown width and height.
    bool GetLandscape() const { return FLandscape; }
    void SetLandscape(bool Landscape);

    // The printer list and the details of the chosen one ("状态:", "类型:", "位置:").
    const std::vector<TGdPrinterInfo>& Printers() const { return FPrinters; }
    int GetPrinterIndex() const { return FPrinterIndex; }
    void SelectPrinter(int Index);
    WideString PrinterStatus() const;
    WideString PrinterDriver() const;
    WideString PrinterPort() const;
    // "属性" needs a chosen printer.
    bool CanShowPrinterProperties() const { return FPrinterIndex >= 0; }

    // A page becomes the shown one.
    void ShowPage(TPageSetupPage Page);
    // The user changed a field's text: an emptied or "-1" print area count reads "全部"; true
    // when the text was replaced, which the view then selects.
    bool FieldEdited(TPageSetupField Field);
    // The spins: the margins by 0.1 mm (a text that is no number counts as 12), never below 0;
    // the zoom by 5 within 10 .. 500; the start page by 1, never below 1.
    void Spin(TPageSetupField Field, bool Up);
    // The per-page counts: entering one that reads "自动" empties it; leaving it empty or below 1
    // puts "自动" back.
    void EnterPageCount(TPageSetupField Field);
    void LeavePageCount(TPageSetupField Field);

    // The three editing grids and the buttons of their pages.
    TGdPageSetupTitleGrids& TitleGrids() { return FGrids; }
    IGdPrompts& Prompts() const { return FPrompts; }

    // 确定: every field is checked in turn, each refusal or correction with its page shown first
    // (OnShowField) and its message; a refusal returns false with ErrorField() to focus. Only when
    // all pass does the setup take every value.
    bool Ok();
    TPageSetupField ErrorField() const { return FErrorField; }
    // Before a message about a field: the view shows its page and focuses it.
    std::function<void(TPageSetupField Field)> OnShowField;

private:
    struct TChecked;
    int SelectedPaperCode() const;
    void Load();
    void ShowPaperSize(double WidthMM, double HeightMM);
    void Store(const TChecked& Values);
    // The steps of Ok; none on a refusal.
    bool CheckArea(TChecked& Values);
    bool CheckZoom(TChecked& Values);
    bool CheckInteger(TPageSetupField Field, int Default, int Min, int& Value);
    // Positive: 0 is refused too.
    bool CheckMillimetres(TPageSetupField Field, double Default, bool Positive, double& Value);
    void FocusField(TPageSetupField Field);

    IGdPrompts& FPrompts;
    TGdCustomPageSetup& FSetup;
    std::vector<TGdPrinterInfo> FPrinters;
    TGdPageSetupTitleGrids FGrids;
    bool FPrintAll = true;
    int FPaperIndex = -1;
    bool FLandscape = false;
    int FPrinterIndex = -1;
    TPageSetupField FErrorField = pfPrintTopRow;
};
