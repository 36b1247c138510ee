#pragma once

#include "platform/GdBitmap.h"

#include <string_view>

// Mouse cursors: the platform's standard shapes (zero and negative numbers) and the grid's own,
// which live in cursor slots 20 to 28 and are named after their resources.
using TGdCursor = int;

constexpr TGdCursor crDefault = 0;
constexpr TGdCursor crNone = -1;
constexpr TGdCursor crArrow = -2;
constexpr TGdCursor crCross = -3;
constexpr TGdCursor crIBeam = -4;
constexpr TGdCursor crSizeNESW = -6;
constexpr TGdCursor crSizeNS = -7;
constexpr TGdCursor crSizeNWSE = -8;
constexpr TGdCursor crSizeWE = -9;
constexpr TGdCursor crUpArrow = -10;
constexpr TGdCursor crHourGlass = -11;
constexpr TGdCursor crDrag = -12;
constexpr TGdCursor crNoDrop = -13;
constexpr TGdCursor crHSplit = -14;
constexpr TGdCursor crVSplit = -15;
constexpr TGdCursor crNo = -18;
constexpr TGdCursor crHandPoint = -21;
constexpr TGdCursor crSizeAll = -22;

constexpr TGdCursor crGridWhiteCross = 20;  // "CUR_WHITECROSS": the grid's cells and corner
constexpr TGdCursor crGridBlackCross = 21;  // "CUR_BLACKCROSS": the fill handle
constexpr TGdCursor crGridHandRelease = 22; // "CUR_HANDRELEASE"
constexpr TGdCursor crGridHandHold = 23;    // "CUR_HANDHOLD"
constexpr TGdCursor crGridHandPoint = 24;   // "CUR_HANDPOINT"
constexpr TGdCursor crGridHSplit = 25;      // "CUR_HSPLIT": a column edge
constexpr TGdCursor crGridVSplit = 26;      // "CUR_VSPLIT": a row edge
constexpr TGdCursor crGridColSelect = 27;   // "CUR_COLSEL": over column headers
constexpr TGdCursor crGridRowSelect = 28;   // "CUR_ROWSEL": over row headers

constexpr bool IsGridCursor(TGdCursor cursor) { return cursor >= crGridWhiteCross && cursor <= crGridRowSelect; }

// The resource name of a grid cursor ("CUR_WHITECROSS" ...); empty for other cursors.
std::string_view GridCursorName(TGdCursor cursor);

// The picture of a grid cursor: 32 x 32 pixels in black and white, with a mask of the pixels that
// belong to the cursor, and the hot spot.
struct TGdCursorImage {
    static constexpr int Size = 32;
    TGdBitmap Pixels;
    TGdBitmap Mask; // black where the cursor is opaque, white where it is transparent
    TPoint HotSpot;
};

// The image of a grid cursor; an empty image for any other cursor.
TGdCursorImage GridCursorImage(TGdCursor cursor);
