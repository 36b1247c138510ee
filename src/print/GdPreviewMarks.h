#pragma once

class TGdCanvas;
class TGdPageLayout;
struct TGdPagePositions;

// The preview's guides on a page: dotted lines in the button-shadow colour along each margin and
// band edge across the whole paper, each with a short black tick at the paper's edge.
void DrawMarginGuides(TGdCanvas& Canvas, const TGdPageLayout& Layout);
// Short black ticks above the printable area at each column edge (pmColumnMarks) and left of it at
// each row edge (pmRowMarks), which the preview's pointer grabs to resize.
void DrawLineMarks(TGdCanvas& Canvas, const TGdPageLayout& Layout, const TGdPagePositions& Positions, unsigned Flags);
