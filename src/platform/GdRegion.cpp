/*
 * Builds and combines band regions with one sweep. The distinct top and bottom edges cut the plane
 * into rows, and the spans of each row are computed on their own. AppendBand then merges a row
 * into the band above when the two touch and match, which keeps the form canonical. Combine also
 * cuts each row at the distinct span edges and keeps each slice where the operation holds at its
 * left edge.
 */
#include "platform/GdRegion.h"

#include <algorithm>

namespace {

bool Apply(TGdRegionOp op, bool a, bool b)
{
    switch (op) {
    case TGdRegionOp::roAnd: return a && b;
    case TGdRegionOp::roOr: return a || b;
    case TGdRegionOp::roXor: return a != b;
    case TGdRegionOp::roDiff: return a && !b;
    }
    return false;
}

// Spans are half-open, so x equal to Right lies outside; a missing band covers nothing.
template <typename Span>
bool Covers(const std::vector<Span>* spans, int x)
{
    if (spans == nullptr) return false;
    return std::any_of(spans->begin(), spans->end(), [x](const Span& s) { return x >= s.Left && x < s.Right; });
}

} // namespace

TGdRegion::TGdRegion(const TRect& rect)
{
    if (!rect.IsEmpty()) FBands.push_back({rect.Top, rect.Bottom, {{rect.Left, rect.Right}}});
}

TGdRegion TGdRegion::FromRects(const std::vector<TRect>& rects)
{
    // One sweep over the bands that the rectangles' edges cut, merging the spans of each band.
    std::vector<int> ys;
    for (const TRect& rect : rects)
        if (!rect.IsEmpty()) {
            ys.push_back(rect.Top);
            ys.push_back(rect.Bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    TGdRegion region;
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        std::vector<TSpan> covering;
        for (const TRect& rect : rects)
            if (!rect.IsEmpty() && rect.Top <= ys[row] && ys[row] < rect.Bottom) covering.push_back({rect.Left, rect.Right});
        std::sort(covering.begin(), covering.end(), [](const TSpan& a, const TSpan& b) { return a.Left < b.Left; });
        std::vector<TSpan> spans;
        for (const TSpan& span : covering) {
            // Touching spans merge as well: [0,5) and [5,8) become [0,8).
            if (!spans.empty() && span.Left <= spans.back().Right)
                spans.back().Right = std::max(spans.back().Right, span.Right);
            else
                spans.push_back(span);
        }
        region.AppendBand(ys[row], ys[row + 1], std::move(spans));
    }
    return region;
}

const std::vector<TGdRegion::TSpan>* TGdRegion::SpansAt(int y) const
{
    // Bands are sorted and disjoint, so only the first band ending below y can hold it; a y above
    // that band's top lies in a gap.
    const auto band = std::find_if(FBands.begin(), FBands.end(), [y](const TBand& b) { return y < b.Bottom; });
    return band != FBands.end() && y >= band->Top ? &band->Spans : nullptr;
}

void TGdRegion::AppendBand(int top, int bottom, std::vector<TSpan> spans)
{
    if (spans.empty() || top >= bottom) return;
    // A band with equal spans that starts where the last one ends just extends it, so two
    // rectangles stacked exactly give one band.
    if (!FBands.empty() && FBands.back().Bottom == top && FBands.back().Spans == spans) {
        FBands.back().Bottom = bottom;
        return;
    }
    FBands.push_back({top, bottom, std::move(spans)});
}

TGdRegion TGdRegion::Combine(const TGdRegion& a, const TGdRegion& b, TGdRegionOp op)
{
    std::vector<int> ys;
    for (const TGdRegion* region : {&a, &b})
        for (const TBand& band : region->FBands) {
            ys.push_back(band.Top);
            ys.push_back(band.Bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    TGdRegion result;
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        const std::vector<TSpan>* spansA = a.SpansAt(ys[row]);
        const std::vector<TSpan>* spansB = b.SpansAt(ys[row]);
        std::vector<int> xs;
        for (const std::vector<TSpan>* spans : {spansA, spansB})
            if (spans != nullptr)
                for (const TSpan& span : *spans) {
                    xs.push_back(span.Left);
                    xs.push_back(span.Right);
                }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

        std::vector<TSpan> spans;
        for (std::size_t col = 0; col + 1 < xs.size(); ++col) {
            // Testing the left edge is enough because no span edge lies inside a slice; for roDiff
            // with A [0,10) and B [4,6), the slices [0,4) and [6,10) survive.
            if (!Apply(op, Covers(spansA, xs[col]), Covers(spansB, xs[col]))) continue;
            // Joins slices that meet, such as [0,4) followed by [4,6) under roOr.
            if (!spans.empty() && spans.back().Right == xs[col])
                spans.back().Right = xs[col + 1];
            else
                spans.push_back({xs[col], xs[col + 1]});
        }
        result.AppendBand(ys[row], ys[row + 1], std::move(spans));
    }
    return result;
}

bool TGdRegion::Contains(TPoint p) const { return Covers(SpansAt(p.Y), p.X); }

TRect TGdRegion::Bounds() const
{
    TRect bounds;
    for (const TRect& rect : Rects()) bounds = UnionRect(bounds, rect);
    return bounds;
}

// Moving every edge by the same amount keeps the form canonical.
TGdRegion TGdRegion::Offset(int dx, int dy) const
{
    TGdRegion moved = *this;
    for (TBand& band : moved.FBands) {
        band.Top += dy;
        band.Bottom += dy;
        for (TSpan& span : band.Spans) {
            span.Left += dx;
            span.Right += dx;
        }
    }
    return moved;
}

std::vector<TRect> TGdRegion::Rects() const
{
    std::vector<TRect> rects;
    for (const TBand& band : FBands)
        for (const TSpan& span : band.Spans) rects.push_back({span.Left, band.Top, span.Right, band.Bottom});
    return rects;
}
