#pragma once

#include <QColor>
#include <QIcon>

// The images of the format toolbar's border controls, drawn here: a cell block with the lines a
// border button sets, and a sample of each line style of the line-style combo.
QIcon BorderButtonIcon(int Tag);
QIcon BorderLineIcon(int Index);
// A swatch of the colour the borders are drawn in.
QIcon ColorSwatchIcon(const QColor& Color);
