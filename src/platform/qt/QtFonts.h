#pragma once

#include "platform/GdFont.h"

#include <QFont>
#include <QString>
#include <QStringList>

// The family that stands in for a font name: the Windows fonts that Linux lacks map to installed
// fonts of the same role (宋体 and 新宋体 to a CJK serif, 黑体 and 微软雅黑 to a CJK sans, Tahoma,
// Arial and MS Sans Serif to a Latin sans); other names are used as they are.
QString SubstituteFontFamily(const std::string& name);

// The Windows font names mapped above, in their order (宋体 first), for font choosers.
QStringList MappedWindowsFontNames();

// The Qt font for a font: the substituted family (with a CJK fallback of the same role), its
// pixel size from the height at the font's resolution, and its style and pitch.
QFont ToQFont(const TGdFont& font);
