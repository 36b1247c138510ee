/*
 * Runs OnStep once per step, up for positive counts and down for negative ones, and does nothing
 * without a handler.
 */
#include "app/qt/PageSetupSpinBox.h"

#include <cstdlib>

TQtPageSetupSpinBox::TQtPageSetupSpinBox(QWidget* Parent) : QAbstractSpinBox(Parent)
{
    setAccelerated(false);
    setKeyboardTracking(true);
}

void TQtPageSetupSpinBox::stepBy(int Steps)
{
    if (!OnStep) return;
    for (int i = 0; i < std::abs(Steps); ++i) OnStep(Steps > 0);
}
