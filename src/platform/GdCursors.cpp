/*
 * Builds the nine grid cursors from character pictures and serves them by cursor number. A cursor
 * minus crGridWhiteCross indexes a table built on first use, which holds each cursor's resource
 * name, picture and hot spot. The row-edge cursor and the row-header arrow reuse the column
 * pictures by transposing them. GridCursorImage paints a picture into two 32 x 32 bitmaps: black
 * or white in Pixels where the picture has a mark, and black in Mask at the same pixels.
 */
#include "platform/GdCursors.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Cursor pictures: '#' black, '.' white, ' ' transparent.
using TArt = std::vector<std::string>;

const TArt WhiteCross = {
    "     ######     ", "     #....#     ", "     #....#     ", "     #....#     ", "     #....#     ",
    "######....######", "#..............#", "#..............#", "#..............#", "#..............#",
    "######....######", "     #....#     ", "     #....#     ", "     #....#     ", "     #....#     ",
    "     ######     ",
};

const TArt BlackCross = {
    "      ...      ", "      .#.      ", "      .#.      ", "      .#.      ", "      .#.      ",
    "      .#.      ", ".......#.......", ".#############.", ".......#.......", "      .#.      ",
    "      .#.      ", "      .#.      ", "      .#.      ", "      .#.      ", "      ...      ",
};

const TArt HandPoint = {
    "     ##          ", "    #..#         ", "    #..#         ", "    #..#         ", "    #..#         ",
    "    #..###       ", "    #..#..###    ", "    #..#..#..##  ", " ## #..#..#..#.# ", "#..##........#..#",
    "#...#...........#", " #..............#", "  #.............#", "  #............# ", "   #...........# ",
    "   #..........#  ", "    #.........#  ", "    #........#   ", "     #.......#   ", "     #########   ",
};

const TArt HandRelease = {
    "      ##         ", "   ## #..###     ", "  #..##..#..#    ", "  #..##..#..# #  ", "   #..#..#..##.# ",
    "   #..#..#..#..# ", " ## #........#..#", "#..##...........#", "#...#...........#", " #..............#",
    "  #.............#", "  #............# ", "   #...........# ", "   #..........#  ", "    #.........#  ",
    "    ###########  ",
};

const TArt HandHold = {
    "    ## ## ##    ", "   #..#..#..##  ", "   #........#.# ", "  ##...........#", " #..#..........#",
    " #.............#", "  #............#", "  #...........# ", "   #..........# ", "   #.........#  ",
    "    #........#  ", "    ##########  ",
};

const TArt ColumnEdge = {
    "         .#.#.         ", "         .#.#.         ", "         .#.#.         ", "    .    .#.#.    .    ",
    "   .#.   .#.#.   .#.   ", "  .##.....#.#.....##.  ", " .#######.#.#######.   ", ".########.#.########.  ",
    " .#######.#.#######.   ", "  .##.....#.#.....##.  ", "   .#.   .#.#.   .#.   ", "    .    .#.#.    .    ",
    "         .#.#.         ", "         .#.#.         ", "         .#.#.         ",
};

const TArt DownArrow = {
    "  .....  ", "  .###.  ", "  .###.  ", "  .###.  ", ".#######.", " .#####. ", "  .###.  ", "   .#.   ", "    .    ",
};

// Mirrors the picture over its main diagonal, so column x becomes row x. Example: ColumnEdge, 15
// rows of 23 characters, becomes 23 rows of 15, and its vertical bars with left and right arrows
// become horizontal bars with up and down arrows.
TArt Transposed(const TArt& art)
{
    std::size_t width = 0;
    for (const std::string& row : art) width = std::max(width, row.size());
    // Every row starts as spaces, so cells past the end of a short source row stay transparent.
    TArt rows(width, std::string(art.size(), ' '));
    for (std::size_t y = 0; y < art.size(); ++y)
        for (std::size_t x = 0; x < art[y].size(); ++x) rows[x][y] = art[y][x];
    return rows;
}

struct TCursorArt {
    std::string_view Name;
    TArt Art;
    TPoint HotSpot;
};

// The entries follow the crGrid numbers 20 to 28 in order, since the lookups index by cursor minus
// crGridWhiteCross; the table's fixed size of 9 matches that count.
const std::array<TCursorArt, 9>& CursorArts()
{
    static const std::array<TCursorArt, 9> arts = {{
        {"CUR_WHITECROSS", WhiteCross, {8, 8}},
        {"CUR_BLACKCROSS", BlackCross, {7, 7}},
        {"CUR_HANDRELEASE", HandRelease, {8, 8}},
        {"CUR_HANDHOLD", HandHold, {8, 6}},
        {"CUR_HANDPOINT", HandPoint, {5, 0}},
        {"CUR_HSPLIT", ColumnEdge, {11, 7}},
        {"CUR_VSPLIT", Transposed(ColumnEdge), {7, 11}},
        {"CUR_COLSEL", DownArrow, {4, 8}},
        {"CUR_ROWSEL", Transposed(DownArrow), {8, 4}},
    }};
    return arts;
}

} // namespace

std::string_view GridCursorName(TGdCursor cursor)
{
    // A cursor outside 20 to 28 would index past the table, so it gets an empty name.
    if (!IsGridCursor(cursor)) return {};
    return CursorArts()[static_cast<std::size_t>(cursor - crGridWhiteCross)].Name;
}

TGdCursorImage GridCursorImage(TGdCursor cursor)
{
    if (!IsGridCursor(cursor)) return {};
    const TCursorArt& art = CursorArts()[static_cast<std::size_t>(cursor - crGridWhiteCross)];
    // The widest and tallest pictures are 23 characters, so every mark lands inside the 32 x 32
    // bitmaps.
    TGdCursorImage image{TGdBitmap(TGdCursorImage::Size, TGdCursorImage::Size),
                         TGdBitmap(TGdCursorImage::Size, TGdCursorImage::Size), art.HotSpot};
    for (std::size_t y = 0; y < art.Art.size(); ++y)
        for (std::size_t x = 0; x < art.Art[y].size(); ++x) {
            const char c = art.Art[y][x];
            // A space sets neither bitmap, leaving both as they were created at that pixel.
            if (c == ' ') continue;
            // '#' paints black; every other mark, here '.', paints white.
            image.Pixels.SetPixel(static_cast<int>(x), static_cast<int>(y), c == '#' ? clBlack : clWhite);
            image.Mask.SetPixel(static_cast<int>(x), static_cast<int>(y), clBlack);
        }
    return image;
}
