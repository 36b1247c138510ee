#pragma once

#include "platform/GdPopupMenu.h"

#include <QPoint>

class QWidget;

// Shows a menu model as a Qt menu at a screen point and waits until it closes. Submenus are
// built when they open, after their item's BeforeOpen, so they show what the handler left. The
// answer is the item the user chose, or nil.
TGdMenuItem* ExecPopupMenu(TGdPopupMenu& menu, QWidget* parent, QPoint screenPoint);
