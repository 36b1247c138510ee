#pragma once

// Pixel sizes along one axis of a grid (column widths or row heights), zoomed, as the layout
// reads them. Hidden lines have size 0.
class IGdAxisSizes {
public:
    // Sum of the sizes of the lines from min(A, B) up to, not including, max(A, B); negated
    // when B < A.
    virtual int SumSizes(int A, int B) const = 0;
    // The line whose span holds the pixel Pos, StartPos being the pixel edge of StartIndex
    // (Pos >= StartPos); Pos receives the edge of the line found.
    virtual int FindIndexAt(int StartIndex, int& Pos, int StartPos) const = 0;
    int Size(int Index) const { return SumSizes(Index, Index + 1); }

protected:
    ~IGdAxisSizes() = default;
};

// Adapts any size list with SumSizes and FindIndexAt (column widths, row heights).
template <class TSizeList>
class TGdAxisSizesOf final : public IGdAxisSizes {
public:
    explicit TGdAxisSizesOf(const TSizeList& List) : FList(List) {}
    int SumSizes(int A, int B) const override { return FList.SumSizes(A, B); }
    int FindIndexAt(int StartIndex, int& Pos, int StartPos) const override
    {
        return FList.FindIndexAt(StartIndex, Pos, StartPos);
    }

private:
    const TSizeList& FList;
};

// Index-to-pixel arithmetic of one axis of the view: the fixed header lines and the frozen lines
// (indexes below Lock) start at pixel 0 and never move; the scrolled part starts where the frozen
// lines end and shows the lines from First on. Lines scrolled out (between Lock and First) lie at
// negative offsets from the scrolled part and are clipped by the painter.
struct TGdAxisLayout {
    const IGdAxisSizes& Sizes;
    int Lock = 1;  // first line that scrolls
    int First = 1; // first scrolled line shown
    int Count = 1; // number of lines

    // The pixel where the scrolled part starts (the end of the frozen lines).
    int ScrollStart() const { return Sizes.SumSizes(0, Lock); }
    // The pixel where the header lines end: the last header's grid line. (Edge of the first line
    // after the headers is its scrolled position when nothing is frozen.)
    int HeaderEnd(int FixedCount) const { return Sizes.SumSizes(0, FixedCount); }
    // The leading edge of a line.
    int Edge(int Index) const;
    // The trailing edge of a line (where the next line's leading edge is, except that the last
    // frozen or header line ends where the scrolled part starts, wherever it is scrolled to).
    int EndOf(int Index) const { return Index + 1 == Lock ? ScrollStart() : Edge(Index + 1); }
    // The line under a pixel: a frozen line left of ScrollStart, else a scrolled one; -1 before
    // pixel 0 and Count past the last line.
    int IndexAt(int Pixel) const;
    // The last line that shows within Extent pixels (with FullyOnly, the last one that shows
    // whole, though never before First).
    int LastVisible(int Extent, bool FullyOnly) const;
    // The smallest First that still fills Extent pixels when scrolled to the end, moved forward
    // past zero-size lines; at least Lock.
    int MaxFirst(int Extent) const;
    // The first line at or after Index that has a size (Count - 1 when none has).
    int NextShown(int Index) const;
};
