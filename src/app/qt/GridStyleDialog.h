#pragma once

#include "app/GdBorderPreview.h"
#include "app/GdColorBox.h"
#include "app/GdItemsFile.h"
#include "app/GdPopupPanel.h"
#include "app/GdUpdateStatusController.h"
#include "workbook/GdFormulaCalcGraph.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class IGdPrompts;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TGdGridStyleDialog;
class TGdQtControlHost;
class TVelaDataGrid;

// The modal format cells dialog ("单元格") over its controller: each tab is filled from the
// controller when first shown, every user change goes to the controller's handler and the tab is
// shown again from the controller's state. Filling the widgets never counts as a change.
class TQtGridStyleDialog final : public QDialog {
    Q_OBJECT

public:
    TQtGridStyleDialog(TGdGridStyleDialog& Dialog, QWidget* Parent);
    ~TQtGridStyleDialog() override;

    QTabWidget& Pages() const { return *FPages; }
    // The colour pop-up shared by the font and border colour combos.
    TGdPopupPanel& ColorPopup() const { return *FColorPopup; }
    TGdColorBox& PopupColorBox() { return FPopupBox; }
    TGdColorBox& FillColorBox() { return FFillBox; }

    // 确定: a refusal keeps the dialog open on the page to correct.
    void accept() override;

private:
    enum class TColorTarget { Font, Border };

    void PageShown(int Index);
    void Refresh(int Page);
    // Runs a user's change when it came from the user, then shows the page again.
    void UserChange(int Page, const std::function<void()>& Change);

    QWidget* BuildPage(int Page);
    QWidget* BuildNumberPage();
    QWidget* BuildAlignmentPage();
    QWidget* BuildFontPage();
    QWidget* BuildBorderPage();
    QWidget* BuildFillPage();
    QWidget* BuildCellTypePage();
    QWidget* BuildProtectionPage();
    QWidget* BuildOtherPage();
    void RefreshNumberPage();
    void RefreshAlignmentPage();
    void RefreshFontPage();
    void RefreshBorderPage();
    void RefreshFillPage();
    void RefreshCellTypePage();
    void RefreshProtectionPage();
    void RefreshOtherPage();
    void OpenColorPopup(QWidget& Combo, TColorTarget Target, TColor Current);
    void ColorChosen();
    void LoadItems();
    void SaveItems();

    TGdGridStyleDialog& FDialog;
    IGdPrompts& FPrompts;
    TGdUpdateStatusController FUpdate;
    QTabWidget* FPages = nullptr;

    // Number page.
    QListWidget* FCategories = nullptr;
    QStackedWidget* FNumberStack = nullptr;
    QLabel* FSample = nullptr;
    QLabel* FCategoryComment = nullptr;
    QSpinBox* FDecimals = nullptr;
    QLabel* FDecimalsLabel = nullptr;
    QCheckBox* FSeparator = nullptr;
    QComboBox* FSymbol = nullptr;
    QLabel* FSymbolLabel = nullptr;
    QListWidget* FNegatives = nullptr;
    QListWidget* FFormatList = nullptr;
    QLineEdit* FCustomEdit = nullptr;
    QListWidget* FCustomList = nullptr;

    // Alignment page.
    QComboBox* FHorzAlign = nullptr;
    QComboBox* FVertAlign = nullptr;
    QCheckBox* FWrap = nullptr;
    QCheckBox* FShrink = nullptr;
    QCheckBox* FMerge = nullptr;

    // Font page.
    QLineEdit* FFontName = nullptr;
    QListWidget* FFontNames = nullptr;
    QLineEdit* FFontShape = nullptr;
    QListWidget* FFontShapes = nullptr;
    QLineEdit* FFontSize = nullptr;
    QListWidget* FFontSizes = nullptr;
    QComboBox* FUnderline = nullptr;
    QToolButton* FFontColor = nullptr;
    QCheckBox* FStrikeOut = nullptr;
    QLabel* FFontPreview = nullptr;

    // Border page.
    std::array<QToolButton*, 12> FLineButtons{};
    QToolButton* FInnerButton = nullptr;
    QLabel* FInnerLabel = nullptr;
    QListWidget* FLineStyles = nullptr;
    QToolButton* FBorderColor = nullptr;
    TGdBorderPreview FPreview;
    TGdQtControlHost* FPreviewHost = nullptr;

    // Fill page.
    TGdColorBox FFillBox;
    QWidget* FFillPreview = nullptr;

    // Cell type page.
    QListWidget* FCellTypes = nullptr;
    QStackedWidget* FCellTypeStack = nullptr;
    QCheckBox* FCellTypeWrap = nullptr;
    QLineEdit* FCheckBoxTitle = nullptr;
    QPlainTextEdit* FItems = nullptr;
    QCheckBox* FDropList = nullptr;
    QLineEdit* FStep = nullptr;
    TGdFormulaCalcGraph FSampleGraph;
    std::unique_ptr<TVelaDataGrid> FTypeSample;
    TGdQtControlHost* FSampleHost = nullptr;
    TGdItemsFile FItemsFile;

    // Protection and other pages.
    QCheckBox* FLocked = nullptr;
    QCheckBox* FHidden = nullptr;
    std::array<QWidget*, 4> FOtherEdits{};

    // The colour pop-up.
    TGdColorBox FPopupBox;
    std::unique_ptr<TGdPopupPanel> FColorPopup;
    TColorTarget FColorTarget = TColorTarget::Font;
};
