#pragma once

#include "platform/GdControl.h"

#include <cstdint>
#include <functional>

class TGdPrintReport;
class TVelaGridPrinter;

// What the pointer can grab on a page in margin mode.
enum class TGdPreviewHit : std::uint8_t {
    phNone,
    phLeftMargin,
    phRightMargin,
    phTopMargin,
    phBottomMargin,
    phHeaderEdge,
    phFooterEdge,
    phColumnEdge,
    phRowEdge,
};

// A hit with the page slot whose far edge was hit (columns and rows).
struct TGdPreviewHitInfo {
    TGdPreviewHit Kind = TGdPreviewHit::phNone;
    int Slot = -1;
    bool Vertical() const;
};

// The print preview: a grid printer's pages laid out in rows and columns of cells on a coloured
// background, scrolled by keys, wheel, scroll bars and grabbing with the mouse; only the pages in
// view are drawn. The page at the view's top left is the current one. In margin mode the pages show
// their margin guides and column marks, and dragging a margin, a band edge, a column or a row edge
// changes it on release: the printer writes the change back and paginates again.
class TGdPreviewPanel final : public TGdControl {
public:
    static constexpr TColor DefaultColor = 15451044;
    static constexpr int HitTolerance = 3;
    static constexpr int BandHitTolerance = 2;

    TGdPreviewPanel();

    TVelaGridPrinter* GetGridPrinter() const { return FPrinter; }
    void SetGridPrinter(TVelaGridPrinter* Printer);
    int MinHorzMargin = 20;
    int GetVertMargin() const { return FVertMargin; }
    void SetVertMargin(int Value);
    TColor Color = DefaultColor;
    // Raised when the current page changes.
    std::function<void()> OnChange;

    // The report was rebuilt or its resolution changed: lay out, clamp the scroll and repaint.
    void Refresh();
    // The paper in pixels at the report's resolution (A4 at the screen's without a report).
    TSize PaperPixels() const;
    int PageCount() const;
    int GetCurrentPage() const { return FCurrentPage; }
    // Scrolls the page's cell to the view's top left; clamped to the pages.
    void SetCurrentPage(int Page);
    TPoint GetScroll() const { return {FScrollX, FScrollY}; }
    void ScrollTo(int X, int Y);
    // The page's rectangle in client pixels.
    TRect PageRect(int Page) const;
    // The page under a client point, -1 for none.
    int PageAt(TPoint Point) const;

    bool GetMarginMode() const { return FMarginMode; }
    void SetMarginMode(bool On);
    // What lies under a point of the page (page pixels), in margin mode.
    TGdPreviewHitInfo HitTest(int Page, TPoint Point) const;
    bool Dragging() const { return FDrag.Hit.Kind != TGdPreviewHit::phNone; }
    // The dotted line of a drag: its position in client pixels (x for vertical lines).
    int DragLine() const;

    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void Resize() override;
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    bool MouseWheel(int Delta, TShiftState Shift, int X, int Y) override;
    void ScrollBar(TGdScrollBarKind Kind, TGdScrollCode Code, int Position) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CancelMode() override;

private:
    struct TCells {
        int Columns = 1;
        int Gap = 0;
        int Width = 0;
        int Height = 0;
        int Rows = 0;
        TSize Content;
    };
    struct TDrag {
        TGdPreviewHitInfo Hit;
        int Page = -1;
        int Start = 0;   // page pixels along the dragged direction
        int Current = 0;
    };
    TGdPrintReport* Report() const;
    TCells Cells() const;
    TSize ClientSize() const;
    void UpdateScrollBars();
    void FollowScroll();
    int WheelStep() const;
    void PaintPage(TGdCanvas& Canvas, int Page, const TRect& Rect);

    // Margin mode dragging (GdPreviewDrag.cpp).
    int DragPosition(int Page, TPoint Client) const;
    int ClampDrag(int Position) const;
    void InvalidateDragLine();
    void FinishDrag();
    void ApplyMarginDrag(int Delta);
    void ApplySizeDrag(int Delta);

    TVelaGridPrinter* FPrinter = nullptr;
    int FVertMargin = 20;
    int FScrollX = 0;
    int FScrollY = 0;
    int FCurrentPage = 0;
    bool FMarginMode = false;
    TDrag FDrag;
    bool FGrabbing = false;
    TPoint FGrabPoint;
};
