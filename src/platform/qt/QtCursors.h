#pragma once

#include "platform/GdCursors.h"

#include <QCursor>

// The Qt cursor for a cursor number: the grid's own from their images, the standard ones from
// Qt's shapes.
QCursor ToQCursor(TGdCursor cursor);
