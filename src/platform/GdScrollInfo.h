#pragma once

enum class TGdScrollBarKind { sbHorizontal, sbVertical };

// What a scroll bar reports, with the platform's code values.
enum class TGdScrollCode {
    scLineUp = 0, // left for a horizontal bar
    scLineDown = 1,
    scPageUp = 2,
    scPageDown = 3,
    scThumbPosition = 4, // the thumb was released at a position
    scThumbTrack = 5,    // the thumb is being dragged
    scTop = 6,
    scBottom = 7,
    scEndScroll = 8,
};

struct TGdScrollInfo {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Position = 0;
    bool Visible = false;
    friend bool operator==(const TGdScrollInfo&, const TGdScrollInfo&) = default;
};
