#pragma once

#include "platform/Color.h"

#include <QObject>

#include <optional>

class IGdPrompts;
class QComboBox;
class QMenu;
class QToolBar;
class QToolButton;
class TVelaActionBinder;
class TVelaCellForm;

// The controls of the format toolbar that are no plain actions: the font name combo (the Windows
// names the platform maps, then the installed families) and the font size combo at its start,
// and beside the border button the line-style combo and the colour button; the border button
// itself drops down the menu of border buttons and shows the image of the last one chosen.
class TVelaFormatControls final : public QObject {
    Q_OBJECT

public:
    TVelaFormatControls(TVelaCellForm& Form, IGdPrompts& Prompts, TVelaActionBinder& Binder);

    QComboBox& FontName() const { return *FFontName; }
    QComboBox& FontSize() const { return *FFontSize; }
    QComboBox& BorderLine() const { return *FBorderLine; }
    QMenu& BorderMenu() const { return *FBorderMenu; }
    void Refresh();

private:
    QComboBox* MakeFontNameCombo(QToolBar& Toolbar);
    QComboBox* MakeFontSizeCombo(QToolBar& Toolbar);
    QComboBox* MakeBorderLineCombo(QToolBar& Toolbar);
    QToolButton* MakeBorderColorButton(QToolBar& Toolbar);
    QMenu* MakeBorderMenu(QToolBar& Toolbar);

    TVelaCellForm& FForm;
    IGdPrompts& FPrompts;
    QComboBox* FFontName;
    QComboBox* FFontSize;
    QComboBox* FBorderLine;
    QToolButton* FBorderColor;
    QMenu* FBorderMenu;
    QToolButton* FBorderButton; // the toolbar's button of the border action
    // What the colour and border buttons' images show, so that they are drawn on a change only.
    std::optional<TColor> FShownBorderColor;
    std::optional<int> FShownBorderTag;
};
