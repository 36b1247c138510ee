#pragma once

#include "platform/Geometry.h"
#include "platform/WideString.h"
#include "print/GdGridPrinter.h"
#include "print/GdPreviewPanel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class IGdPrompts;
struct TVelaSheetServices;

// The controls of the preview's tool bar, in the order they stand.
enum class TVelaPreviewControl : std::uint8_t {
    pcPageLabel,
    pcPageEdit,
    pcPageSuffix,
    pcNextPage,
    pcPrevPage,
    pcShowZoom,
    pcShowMargin,
    pcPageSetup,
    pcPrint,
    pcExportExcel,
    pcZoomLabel,
    pcZoomEdit,
    pcZoomSpin,
    pcClose,
};

// The print preview window without its widgets: the panel, the tool bar's layout and state, the
// status texts and what every button, the zoom edit and spin and the page edit do. The view shows
// it maximised and modal and closes it when OnClose asks.
class TVelaPreviewForm {
public:
    static constexpr int ZoomSpinMin = 10;
    static constexpr int ZoomSpinMax = 400;
    static constexpr int ZoomSpinStep = 5;
    static constexpr int ToolbarStart = 6;
    static constexpr int WholePageInset = 40;
    static constexpr std::array<int, 3> StatusPanelWidths{100, 150, 50};

    // The services are the workbook's, for the sheets of an export.
    TVelaPreviewForm(TVelaGridPrinter& Printer, IGdPrompts& Prompts, const TVelaSheetServices& Services);

    TGdPreviewPanel& Panel() { return FPanel; }
    TVelaGridPrinter& Printer() const { return FPrinter; }

    // Opening: the zoom controls from the printer, the report cleared and built for the panel's
    // client size, page 0 shown.
    void Open();

    // The tool bar: each control with its caption, shown when its button is in PreviewButtons,
    // at x positions running from ToolbarStart by the widths the view measured plus the gaps.
    struct TToolItem {
        TVelaPreviewControl Control;
        WideString Caption;
        bool Visible = false;
        int X = 0;
    };
    std::vector<TToolItem> LayoutToolbar(const std::function<int(TVelaPreviewControl)>& WidthOf) const;
    bool StatusBarVisible() const { return FPrinter.PreviewButtons.Contains(pbStatusBar); }

    // State the view shows.
    WideString PageStatusText() const;
    const WideString& ElapsedText() const { return FElapsedText; }
    bool PrevEnabled() const { return FPanel.GetCurrentPage() > 0; }
    bool NextEnabled() const { return FPanel.GetCurrentPage() < FPanel.PageCount() - 1; }
    WideString PageEditText() const;
    const WideString& ZoomEditText() const { return FZoomText; }
    int ZoomSpinValue() const { return FZoomSpin; }
    bool WholePage() const { return FWholePage; }

    // The user's actions.
    void Click(TGdPrintPreviewButton Button);
    // The zoom edit's text changed: an integer 10 .. 500, alone or before a "%", becomes the zoom
    // and the report is rebuilt; any other text changes nothing.
    void ZoomTextEdited(const WideString& Text);
    void ZoomSpinChanged(int Value);
    // Return in the page edit: that page (1 for text that is no number), kept inside the report.
    void PageEntered(const WideString& Text);
    // Escape anywhere.
    void Escape();

    // What the view does for the form.
    std::function<void()> OnChanged;          // refresh the tool bar and status
    std::function<void(bool Ok)> OnClose;     // close the window with that result

private:
    // Runs an action; an EGdError it raises goes to the error box.
    void Guard(const std::function<void()>& Action);
    void RunButton(TGdPrintPreviewButton Button);
    void ApplyZoomText(const WideString& Text);
    void Build();
    void Rebuild();
    void SetZoomControls(int Zoom);
    void ToggleWholePage();
    void RunPageSetup();
    void PrintFromPreview();
    void ExportExcel();
    void Changed();

    TVelaGridPrinter& FPrinter;
    IGdPrompts& FPrompts;
    const TVelaSheetServices& FServices;
    TGdPreviewPanel FPanel;
    int FResolution = TVelaGridPrinter::ScreenResolution;
    WideString FElapsedText;
    WideString FZoomText;
    int FZoomSpin = 100;
    bool FWholePage = false;
};
