#pragma once

// OK of the format cells dialog: every change it writes is one undoable step.
#include <functional>

class TGdCustomGrid;

// Runs Steps as the one step "设置单元格格式" of the sheet's history, covering the cells of the
// selection's ranges. When a step raises, the cells and the history are left as they were and
// the exception goes on to the caller.
void RunCellFormatStep(TGdCustomGrid& Sheet, const std::function<void()>& Steps);
