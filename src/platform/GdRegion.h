#pragma once

#include "platform/Geometry.h"

#include <vector>

enum class TGdRegionOp { roAnd, roOr, roXor, roDiff };

// A set of pixels as a value: horizontal bands, each a sorted list of disjoint spans. The form is
// canonical (touching spans and equal touching bands are merged, nothing empty is kept), so two
// regions covering the same pixels compare equal.
class TGdRegion {
public:
    TGdRegion() = default;
    explicit TGdRegion(const TRect& rect);
    static TGdRegion FromRects(const std::vector<TRect>& rects);

    static TGdRegion Combine(const TGdRegion& a, const TGdRegion& b, TGdRegionOp op);
    friend TGdRegion operator&(const TGdRegion& a, const TGdRegion& b) { return Combine(a, b, TGdRegionOp::roAnd); }
    friend TGdRegion operator|(const TGdRegion& a, const TGdRegion& b) { return Combine(a, b, TGdRegionOp::roOr); }
    friend TGdRegion operator^(const TGdRegion& a, const TGdRegion& b) { return Combine(a, b, TGdRegionOp::roXor); }
    friend TGdRegion operator-(const TGdRegion& a, const TGdRegion& b) { return Combine(a, b, TGdRegionOp::roDiff); }

    bool IsEmpty() const { return FBands.empty(); }
    bool Contains(TPoint p) const;
    TRect Bounds() const;
    TGdRegion Offset(int dx, int dy) const;
    // Disjoint rectangles covering the region, top to bottom, left to right.
    std::vector<TRect> Rects() const;

    friend bool operator==(const TGdRegion&, const TGdRegion&) = default;

private:
    struct TSpan {
        int Left;
        int Right;
        friend bool operator==(const TSpan&, const TSpan&) = default;
    };
    struct TBand {
        int Top;
        int Bottom;
        std::vector<TSpan> Spans;
        friend bool operator==(const TBand&, const TBand&) = default;
    };

    const std::vector<TSpan>* SpansAt(int y) const;
    void AppendBand(int top, int bottom, std::vector<TSpan> spans);

    std::vector<TBand> FBands;
};
