#pragma once

#include "platform/WideString.h"

#include <QString>

// WideString and QString are both UTF-16: the conversion copies code units unchanged.
inline QString ToQString(WideStringView text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline WideString ToWideString(const QString& text)
{
    return WideString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}
