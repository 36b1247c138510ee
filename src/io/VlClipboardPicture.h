#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

class TGdCustomGrid;

// Pastes the bytes of a picture file (a bitmap another program put on the clipboard): the
// picture joins the grid's picture list and every cell of Target becomes a picture cell showing
// it, one "粘贴" step. A target of whole rows or columns takes the picture in its top-left cell
// only. A picture the grid's decoder cannot read is refused with "剪贴板中的数据无法粘贴" and
// the reason; nothing changes.
void PasteClipboardPicture(TGdCustomGrid& Grid, const TRect& Target, const std::vector<std::uint8_t>& Bytes);
