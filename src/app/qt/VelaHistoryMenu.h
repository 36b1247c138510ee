#pragma once

#include "platform/WideString.h"

#include <functional>
#include <vector>

class QToolButton;

// Gives an undo or redo toolbar button its drop-down list, rebuilt each time it opens from
// Descriptions (most recent first); choosing the n-th entry runs Steps(n).
void AttachHistoryMenu(QToolButton& Button, std::function<std::vector<WideString>()> Descriptions,
                       std::function<void(int)> Steps);
