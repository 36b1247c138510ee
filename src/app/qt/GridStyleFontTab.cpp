/*
 * Builds and refreshes the font and alignment tabs. On the font tab, name, shape and size are each
 * an edit over a list. Typing goes to the controller's Type handler and picking a row goes to its
 * Click handler. The refresh then writes back both the text and the matching row, so the pair
 * agree with the controller. Installed font families and mapped Windows names are merged before
 * the name list is built. The alignment tab's wrap check box is shared with the cell type tab,
 * which is refreshed along with it.
 */
#include "app/qt/GridStyleDialog.h"

#include "app/GdGridStyleDialog.h"
#include "app/qt/GridStyleWidgets.h"
#include "app/qt/VelaBorderImages.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtPalette.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An edit over its list, the list following the edit.
QListWidget* AddEditAndList(QGridLayout& Grid, int Column, const QString& Caption, const QString& Name, QLineEdit*& Edit,
                            QWidget* Parent)
{
    // Places the label in row 0, the edit in row 1 and the list in row 2 of the given column, with
    // object names "edt" and "lst" plus Name. The edit comes back through Edit and the list as the
    // result.
    Edit = new QLineEdit(Parent);
    Edit->setObjectName(QStringLiteral("edt") + Name);
    auto* list = new QListWidget(Parent);
    list->setObjectName(QStringLiteral("lst") + Name);
    Grid.addWidget(new QLabel(Caption, Parent), 0, Column);
    Grid.addWidget(Edit, 1, Column);
    Grid.addWidget(list, 2, Column);
    return list;
}

void ShowEdit(QLineEdit& Edit, const WideString& Text)
{
    // Setting text only on a difference keeps the cursor in place while the user types, since a
    // refresh follows every keystroke.
    if (Edit.text() != ToQString(Text)) Edit.setText(ToQString(Text));
}

} // namespace

QWidget* TQtGridStyleDialog::BuildFontPage()
{
    std::vector<WideString> installed;
    for (const QString& family : QFontDatabase::families()) installed.push_back(ToWideString(family));
    std::vector<WideString> mapped;
    for (const QString& name : MappedWindowsFontNames()) mapped.push_back(ToWideString(name));
    // Must run before the name list is filled from FontNames below.
    FDialog.Font.SetFontNames(FontNameList(std::move(installed), mapped));

    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    FFontNames = AddEditAndList(*grid, 0, QStringLiteral("字体(&F):"), QStringLiteral("FontSelect"), FFontName, page);
    FFontShapes = AddEditAndList(*grid, 1, QStringLiteral("字形(&O):"), QStringLiteral("FontShape"), FFontShape, page);
    FFontSizes = AddEditAndList(*grid, 2, QStringLiteral("字号(&S):"), QStringLiteral("FontSize"), FFontSize, page);
    for (const WideString& name : FDialog.Font.FontNames()) FFontNames->addItem(ToQString(name));
    FFontShapes->addItems(Captions(FontShapeCaptions));
    FFontSizes->addItems(Captions(FontSizeCaptions));
    // The name column takes three shares of the extra width; the shape and size columns keep the
    // default of none.
    grid->setColumnStretch(0, 3);

    FUnderline = new QComboBox(page);
    FUnderline->setObjectName(QStringLiteral("cbb_FontUnderLine"));
    FUnderline->addItems(Captions(UnderlineCaptions));
    FFontColor = new QToolButton(page);
    FFontColor->setObjectName(QStringLiteral("cbbFontColor"));
    FFontColor->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button shows this arrow next to a colour swatch icon that RefreshFontPage sets.
    FFontColor->setText(QStringLiteral("▾"));
    FStrikeOut = new QCheckBox(QStringLiteral("删除线(&K)"), page);
    FStrikeOut->setObjectName(QStringLiteral("chkFontDeteLine"));
    grid->addWidget(new QLabel(QStringLiteral("下划线(&U):"), page), 3, 0);
    grid->addWidget(FUnderline, 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("颜色(&C):"), page), 3, 1);
    grid->addWidget(FFontColor, 4, 1);
    grid->addWidget(FStrikeOut, 5, 0);

    auto* previewBox = new QGroupBox(QStringLiteral("预览"), page);
    FFontPreview = new QLabel(QStringLiteral("维格表格VelaGrid"), previewBox);
    FFontPreview->setObjectName(QStringLiteral("pnlFontShow"));
    FFontPreview->setAlignment(Qt::AlignCenter);
    FFontPreview->setMinimumHeight(48);
    (new QVBoxLayout(previewBox))->addWidget(FFontPreview);
    // Spans rows 5 and 6 in columns 1 and 2, beside the strike-out box.
    grid->addWidget(previewBox, 5, 1, 2, 2);
    auto* note = new QLabel(QStringLiteral("这是 TypeTrue 的字体。同一种字体将在屏幕和打印机上同时使用。"), page);
    note->setWordWrap(true);
    grid->addWidget(note, 7, 0, 1, 3);

    TGdFontPage& font = FDialog.Font;
    // Each helper wraps a handler in the guards the font controls share: a row of -1 is dropped,
    // and UserChange drops signals fired by a refresh. The handler is copied into the connection.
    const auto onRow = [this](QListWidget* list, auto handler) {
        connect(list, &QListWidget::currentRowChanged, this, [this, handler](int row) {
            if (row >= 0) UserChange(spFont, [&] { handler(row); });
        });
    };
    const auto onEdit = [this](QLineEdit* edit, auto handler) {
        connect(edit, &QLineEdit::textEdited, this, [this, handler](const QString& text) {
            UserChange(spFont, [&] { handler(ToWideString(text)); });
        });
    };
    onRow(FFontNames, [&font](int row) { font.ClickName(row); });
    onRow(FFontShapes, [&font](int row) { font.ClickShape(row); });
    onRow(FFontSizes, [&font](int row) { font.ClickSize(row); });
    // Typed text goes to the Type handlers, while picking a row goes to the Click handlers above.
    onEdit(FFontName, [&font](const WideString& text) { font.TypeName(text); });
    onEdit(FFontShape, [&font](const WideString& text) { font.TypeShape(text); });
    onEdit(FFontSize, [&font](const WideString& text) { font.TypeSize(text); });
    // currentIndexChanged also fires for setCurrentIndex in a refresh, including -1 for no value;
    // the index check and FUpdate drop both.
    connect(FUnderline, &QComboBox::currentIndexChanged, this, [this, &font](int index) {
        if (index >= 0) UserChange(spFont, [&] { font.SelectUnderline(index); });
    });
    connect(FStrikeOut, &QCheckBox::clicked, this, [this, &font] { UserChange(spFont, [&] { font.ClickStrikeOut(); }); });
    connect(FFontColor, &QToolButton::clicked, this, [this, &font] {
        // When the controller has no single colour, the pop-up opens on clNone.
        OpenColorPopup(*FFontColor, TColorTarget::Font, font.Color().value_or(clNone));
    });
    return page;
}

void TQtGridStyleDialog::RefreshFontPage()
{
    const TGdFontPage& font = FDialog.Font;
    ShowEdit(*FFontName, font.NameText());
    ShowEdit(*FFontShape, font.ShapeText());
    ShowEdit(*FFontSize, font.SizeText());
    ShowRow(*FFontNames, font.NameIndex());
    ShowRow(*FFontShapes, font.ShapeIndex());
    ShowRow(*FFontSizes, font.SizeIndex());
    // When there is no underline value, -1 clears the combo's selection.
    FUnderline->setCurrentIndex(font.Underline().value_or(-1));
    ShowCheck(*FStrikeOut, font.StrikeOut.State);
    const TGdFont preview = font.PreviewFont();
    // The preview font's colour is resolved to RGB through the Qt palette, for both the swatch and
    // the preview text.
    const QColor color = ToQColor(ColorToRGB(preview.GetColor(), TQtPalette()));
    // The swatch is transparent when the controller holds no single colour, although the preview
    // still draws in the preview font's colour.
    FFontColor->setIcon(ColorSwatchIcon(font.Color() ? color : QColor(Qt::transparent)));
    FFontPreview->setFont(ToQFont(preview));
    // QFont carries no colour, so the text colour is set through a style sheet.
    FFontPreview->setStyleSheet(QStringLiteral("color: %1").arg(color.name()));
}

QWidget* TQtGridStyleDialog::BuildAlignmentPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* alignBox = new QGroupBox(QStringLiteral("文本对齐方式"), page);
    auto* grid = new QGridLayout(alignBox);
    FHorzAlign = new QComboBox(alignBox);
    FHorzAlign->setObjectName(QStringLiteral("cbbHornAlign"));
    FHorzAlign->addItems(Captions(HorizontalAlignCaptions));
    FVertAlign = new QComboBox(alignBox);
    FVertAlign->setObjectName(QStringLiteral("cbbVertAlign"));
    FVertAlign->addItems(Captions(VerticalAlignCaptions));
    grid->addWidget(new QLabel(QStringLiteral("水平对齐(&H):"), alignBox), 0, 0);
    grid->addWidget(FHorzAlign, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("垂直对齐(&V):"), alignBox), 2, 0);
    grid->addWidget(FVertAlign, 3, 0);
    auto* controlBox = new QGroupBox(QStringLiteral("文本控制"), page);
    auto* controls = new QVBoxLayout(controlBox);
    FWrap = new QCheckBox(QStringLiteral("自动换行(&W)"), controlBox);
    FWrap->setObjectName(QStringLiteral("chkAutoWrap"));
    FShrink = new QCheckBox(QStringLiteral("缩小字体填充(&K)"), controlBox);
    FShrink->setObjectName(QStringLiteral("chkZoomToFit"));
    FMerge = new QCheckBox(QStringLiteral("合并单元格(&M)"), controlBox);
    FMerge->setObjectName(QStringLiteral("chkMergeCell"));
    for (QCheckBox* box : {FWrap, FShrink, FMerge}) controls->addWidget(box);
    layout->addWidget(alignBox);
    layout->addWidget(controlBox);
    layout->addStretch();

    TGdAlignmentPage& alignment = FDialog.Alignment;
    connect(FHorzAlign, &QComboBox::currentIndexChanged, this, [this, &alignment](int index) {
        UserChange(spAlignment, [&] { alignment.SelectHorizontal(index); });
    });
    connect(FVertAlign, &QComboBox::currentIndexChanged, this, [this, &alignment](int index) {
        UserChange(spAlignment, [&] { alignment.SelectVertical(index); });
    });
    // ClickWrap belongs to FDialog rather than the alignment page, and the cell type tab's wrap
    // box shows the same state. That tab is refreshed too, but only once it has been loaded.
    connect(FWrap, &QCheckBox::clicked, this, [this] {
        UserChange(spAlignment, [&] { FDialog.ClickWrap(); });
        if (FDialog.IsLoaded(spCellType)) Refresh(spCellType);
    });
    connect(FShrink, &QCheckBox::clicked, this, [this, &alignment] { UserChange(spAlignment, [&] { alignment.Shrink.Click(); }); });
    connect(FMerge, &QCheckBox::clicked, this, [this, &alignment] { UserChange(spAlignment, [&] { alignment.Merge.Click(); }); });
    return page;
}

void TQtGridStyleDialog::RefreshAlignmentPage()
{
    const TGdAlignmentPage& alignment = FDialog.Alignment;
    // A missing value sets -1, which clears the combo.
    FHorzAlign->setCurrentIndex(alignment.Horizontal().value_or(-1));
    FVertAlign->setCurrentIndex(alignment.Vertical().value_or(-1));
    ShowCheck(*FWrap, alignment.Wrap.State);
    ShowCheck(*FShrink, alignment.Shrink.State);
    ShowCheck(*FMerge, alignment.Merge.State);
}
