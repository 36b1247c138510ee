#pragma once

// Showing the format cells dialog's settings in Qt widgets.
#include "app/GdCheckSetting.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QListWidget>
#include <QStringList>

#include <array>
#include <optional>

template <std::size_t N>
QStringList Captions(const std::array<WideStringView, N>& Items)
{
    QStringList list;
    for (const WideStringView item : Items) list << ToQString(item);
    return list;
}

// A setting read from the cells: grey where they differ, a state the user is not offered.
inline void ShowCheck(QCheckBox& Box, TGdCheckState State)
{
    Box.setTristate(State == TGdCheckState::Grey);
    Box.setCheckState(State == TGdCheckState::Grey      ? Qt::PartiallyChecked
                      : State == TGdCheckState::Checked ? Qt::Checked
                                                        : Qt::Unchecked);
}

// The list's current row, or none.
inline void ShowRow(QListWidget& List, std::optional<int> Row)
{
    List.setCurrentRow(Row.value_or(-1));
    if (!Row) List.clearSelection();
}
