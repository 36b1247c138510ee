#pragma once

#include "platform/WideString.h"

#include <functional>

class TGdCustomGrid;

// Runs Steps as one step of the sheet's edit history described by Text (the history is shared
// by a workbook's sheets, so Steps may change any of them); without a history Steps just run.
void AsOneEditStep(TGdCustomGrid& Sheet, const WideString& Text, const std::function<void()>& Steps);
