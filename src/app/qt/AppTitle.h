#pragma once

#include <QString>

// The application title shown in the window caption and message boxes.
inline QString ApplicationTitle() { return QStringLiteral("维图电子表格"); }
