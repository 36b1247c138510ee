#pragma once

#include "platform/Color.h"

#include <QColor>

// The system colours of the running desktop, read from the application's palette; the colours a
// Qt palette does not name keep their classic values.
class TQtPalette final : public IGdPalette {
public:
    TColor SystemColor(int index) const override;
};

inline TColor ToTColor(const QColor& c) { return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())); }
inline QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
