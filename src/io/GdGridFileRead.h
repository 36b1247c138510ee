#pragma once

#include "io/GdGridFileModel.h"

#include <functional>

class TGdProgressScope;

// Reading a native file in two passes over one stream. The first reads every record, checks it
// and keeps the model; any damage raises "读取记录失败. 文件无效", "0x%x 记录无效" or
// "文件版本 0x%x 过新, 无法读取" and nothing has been touched. The second reads a sheet's cell
// records again, from its start offset, for the grid being built.

constexpr std::uint16_t GdNewestSheetVersion = GdCellVersionTyped;

// Reads from the stream's current position to the end-of-file record, stepping Progress by the
// bytes read.
TGdWorkbookModel ReadWorkbookModel(TGdStream& Stream, TGdProgressScope& Progress);

// The stream stands at Sheet.FirstRecordOffset; Visit gets each cell record of the sheet, which
// the first pass has checked.
void ReadSheetCells(TGdStream& Stream, const TGdSheetModel& Sheet, const std::function<void(const TGdCellRecord& Cell)>& Visit);

// Whether bytes start as a native file does (the globals BOF), so other files are refused at once.
bool LooksLikeWorkbookFile(std::span<const std::uint8_t> Head);
