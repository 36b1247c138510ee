#pragma once

#include "platform/GdScrollInfo.h"

#include <functional>

class QObject;
class QScrollBar;

// Shows scroll information on a Qt scroll bar without raising its signals; a thumb the user holds
// stays where it is.
void SetQtScrollInfo(QScrollBar& bar, const TGdScrollInfo& info);

// Reports the user's moves of a Qt scroll bar with the platform's scroll codes. After a step or a
// release the thumb goes back to settledPosition(): the bar's owner decides where it ends up.
void RouteQtScrollBar(QScrollBar& bar, QObject& context, std::function<void(TGdScrollCode, int)> report,
                      std::function<int()> settledPosition);
