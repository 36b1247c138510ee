/*
 * Builds and refreshes the cell type tab of the format cells dialog. A list of types on the left
 * selects one sub-page of a stacked widget. The list rows, the stacked pages and SubPageCaptions
 * all follow the order of the cell type entries, so one index picks both. A shared items editor
 * appears only for the radio and combo box types, and it can be loaded from or saved to a file
 * through FItemsFile. Each widget signal sends its value to the controller's CellType page through
 * UserChange, and RefreshCellTypePage then writes the controller's state back into the widgets and
 * the sample sheet.
 */
#include "app/qt/GridStyleDialog.h"

#include "app/GdGridStyleDialog.h"
#include "app/GdItemsFile.h"
#include "app/qt/GridStyleWidgets.h"
#include "cells/VelaDataGrid.h"
#include "platform/GdError.h"
#include "platform/GdPrompts.h"
#include "platform/qt/QtControlHost.h"
#include "workbook/VelaSheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Accessible names for the stacked sub-pages, sized by CellTypeCaptions so the two stay in step;
// listing more captions than types fails to compile.
constexpr std::array<WideStringView, CellTypeCaptions.size()> SubPageCaptions{
    u"常规", u"文本", u"复选框", u"单选框", u"组合框", u"数字旋钮", u"图表", u"安钮", u"图片", u"日期", u"财务"};

} // namespace

QWidget* TQtGridStyleDialog::BuildCellTypePage()
{
    auto* page = new QWidget(this);
    FCellTypes = new QListWidget(page);
    FCellTypes->setObjectName(QStringLiteral("lstCellType"));
    // Row order must match the TGdCellTypeEntry values, because RefreshCellTypePage uses the entry
    // as both the current row and the stack index.
    FCellTypes->addItems(Captions(CellTypeCaptions));
    FCellTypes->setFixedWidth(110);

    // One sub-page per type; the item controls serve the radio group and the combo box.
    FCellTypeStack = new QStackedWidget(page);
    FCellTypeStack->setObjectName(QStringLiteral("pgcCellType"));
    // Layouts are indexed by entry, so the controls below are placed by entry constant (cteText,
    // cteCheckBox and so on) rather than by position.
    std::array<QVBoxLayout*, CellTypeCaptions.size()> subPages{};
    for (std::size_t i = 0; i < SubPageCaptions.size(); ++i) {
        auto* sub = new QWidget(FCellTypeStack);
        sub->setAccessibleName(ToQString(SubPageCaptions[i]));
        subPages[i] = new QVBoxLayout(sub);
        FCellTypeStack->addWidget(sub);
    }
    FCellTypeWrap = new QCheckBox(QStringLiteral("自动换行(&W)"), page);
    FCellTypeWrap->setObjectName(QStringLiteral("chkCellTypeWrapText"));
    // The controls are created with page as parent. Adding them to a sub-page layout reparents
    // them into that sub-page, so they show only while it is current.
    subPages[cteText]->addWidget(FCellTypeWrap);
    FCheckBoxTitle = new QLineEdit(page);
    FCheckBoxTitle->setObjectName(QStringLiteral("edtCheckBoxTitle"));
    subPages[cteCheckBox]->addWidget(new QLabel(QStringLiteral("标题内容:"), page));
    subPages[cteCheckBox]->addWidget(FCheckBoxTitle);
    FDropList = new QCheckBox(QStringLiteral("内容是否允许被编辑"), page);
    FDropList->setObjectName(QStringLiteral("chkIsDropItemList"));
    subPages[cteComboBox]->addWidget(FDropList);
    auto* spin = new QRadioButton(QStringLiteral("数字旋钮"), page);
    spin->setChecked(true);
    FStep = new QLineEdit(page);
    FStep->setObjectName(QStringLiteral("edtSetpValue"));
    subPages[cteNumberSpin]->addWidget(spin);
    auto* stepRow = new QFormLayout;
    stepRow->addRow(QStringLiteral("步进值"), FStep);
    subPages[cteNumberSpin]->addLayout(stepRow);
    // A trailing stretch keeps each sub-page's controls at the top; a sub-page with no controls
    // holds only this stretch.
    for (QVBoxLayout* sub : subPages) sub->addStretch();

    auto* itemsBox = new QWidget(page);
    itemsBox->setObjectName(QStringLiteral("pnlItems"));
    FItems = new QPlainTextEdit(itemsBox);
    FItems->setObjectName(QStringLiteral("mmoItems"));
    auto* load = new QPushButton(QStringLiteral("加载文件"), itemsBox);
    auto* save = new QPushButton(QStringLiteral("保存文件"), itemsBox);
    auto* refresh = new QPushButton(QStringLiteral("刷新"), itemsBox);
    auto* itemButtons = new QHBoxLayout;
    for (QPushButton* button : {load, save, refresh}) itemButtons->addWidget(button);
    auto* itemsLayout = new QVBoxLayout(itemsBox);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    itemsLayout->addWidget(new QLabel(QStringLiteral("输入需要添加内容项"), itemsBox));
    itemsLayout->addWidget(FItems);
    itemsLayout->addLayout(itemButtons);

    // The one-cell sample.
    FTypeSample = MakeSheet(FSampleGraph, {&FPrompts});
    // Two columns and two rows, with column 1 widened to 220 pixels inside the 270 by 90 host
    // below; PrepareSample sets it up on every refresh.
    FTypeSample->SetColCount(2);
    FTypeSample->SetRowCount(2);
    FTypeSample->SetColWidth(1, 220);
    // The host draws FTypeSample, a member of this dialog; the destructor deletes every host
    // before the members are destroyed.
    FSampleHost = new TGdQtControlHost(*FTypeSample, page);
    FSampleHost->setObjectName(QStringLiteral("gridCellType"));
    FSampleHost->setFixedSize(270, 90);

    auto* right = new QVBoxLayout;
    right->addWidget(FCellTypeStack);
    // Stretch factor 1 gives the items editor the height left after the stack and the fixed-size
    // sample.
    right->addWidget(itemsBox, 1);
    right->addWidget(FSampleHost);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(FCellTypes);
    layout->addLayout(right, 1);

    TGdCellTypePage& cellType = FDialog.CellType;
    connect(FCellTypes, &QListWidget::currentRowChanged, this, [this, &cellType](int row) {
        // currentRowChanged also reports -1 when the selection is cleared; that is not a choice,
        // so it is dropped. Rows set by a refresh are dropped inside UserChange.
        if (row >= 0) UserChange(spCellType, [&] { cellType.SelectEntry(row); });
    });
    // clicked and textEdited fire only for user actions, not for setChecked or setText, so these
    // never echo a refresh.
    connect(FCellTypeWrap, &QCheckBox::clicked, this, [this, &cellType] { UserChange(spCellType, [&] { cellType.ClickWrap(); }); });
    connect(FCheckBoxTitle, &QLineEdit::textEdited, this, [this, &cellType](const QString& text) {
        UserChange(spCellType, [&] { cellType.SetCheckBoxTitle(ToWideString(text)); });
    });
    connect(FDropList, &QCheckBox::clicked, this, [this, &cellType] { UserChange(spCellType, [&] { cellType.ClickDropList(); }); });
    connect(FStep, &QLineEdit::textEdited, this, [this, &cellType](const QString& text) {
        UserChange(spCellType, [&] { cellType.SetStepText(ToWideString(text)); });
    });
    // Sent on Enter or when the field loses focus, after the per-keystroke SetStepText calls.
    connect(FStep, &QLineEdit::editingFinished, this, [this, &cellType] { UserChange(spCellType, [&] { cellType.ConfirmStepText(); }); });
    // Unlike textEdited, textChanged also fires on setPlainText during a refresh, including after
    // LoadItems. The update guard in UserChange keeps those from being sent back.
    connect(FItems, &QPlainTextEdit::textChanged, this, [this, &cellType] {
        UserChange(spCellType, [&] { cellType.SetItemsText(ToWideString(FItems->toPlainText())); });
    });
    connect(load, &QPushButton::clicked, this, [this] { LoadItems(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveItems(); });
    // Refresh only rereads the controller's state into the widgets and the sample; nothing is
    // changed.
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(spCellType); });
    return page;
}

void TQtGridStyleDialog::RefreshCellTypePage()
{
    const TGdCellTypePage& cellType = FDialog.CellType;
    const TGdCellTypeEntry entry = cellType.Entry();
    // The same entry selects the list row and the sub-page. setCurrentRow emits currentRowChanged,
    // which UserChange ignores while FUpdate is active.
    FCellTypes->setCurrentRow(entry);
    FCellTypeStack->setCurrentIndex(entry);
    ShowCheck(*FCellTypeWrap, cellType.Wrap.State);
    // Text is set only when it differs, because setText would move the cursor while the user
    // types, and this refresh runs after each keystroke.
    if (FCheckBoxTitle->text() != ToQString(cellType.CheckBoxTitle())) FCheckBoxTitle->setText(ToQString(cellType.CheckBoxTitle()));
    FDropList->setChecked(cellType.DropList());
    if (FStep->text() != ToQString(cellType.StepText())) FStep->setText(ToQString(cellType.StepText()));
    if (FItems->toPlainText() != ToQString(cellType.ItemsText())) FItems->setPlainText(ToQString(cellType.ItemsText()));
    // The parent of FItems is the items box, shown only for the radio and combo box entries.
    FItems->parentWidget()->setVisible(entry == cteRadioBox || entry == cteComboBox);
    cellType.PrepareSample(*FTypeSample);
}

void TQtGridStyleDialog::LoadItems()
{
    // An empty optional means no path was given, and nothing happens.
    const std::optional<std::string> path = FPrompts.OpenFileName(u"加载文件", ItemsFileFilter);
    if (!path) return;
    try {
        const WideString text = FItemsFile.Load(*path);
        // Loaded text goes through the controller like typed text, and the refresh that follows
        // puts it into FItems.
        UserChange(spCellType, [&] { FDialog.CellType.SetItemsText(text); });
    } catch (const EGdError& error) {
        // A failed load is reported and leaves the items text as it was.
        FPrompts.ShowError(error.Message());
    }
}

void TQtGridStyleDialog::SaveItems()
{
    const std::optional<std::string> path = FPrompts.SaveFileName(u"保存文件", ItemsFileFilter, "");
    if (!path) return;
    try {
        // Saves the controller's copy, which textChanged on FItems keeps equal to the editor's
        // text.
        FItemsFile.Save(*path, FDialog.CellType.ItemsText());
    } catch (const EGdError& error) {
        FPrompts.ShowError(error.Message());
    }
}
