/*
 * Builds the number-format page of the grid style dialog and copies the FDialog.Number model back
 * into its widgets. BuildNumberPage creates a category list, a sample label and a stacked widget
 * of four sub-pages, and wires each user action to a setter on the model through
 * UserChange(spNumber, ...). RefreshNumberPage reads the model's category and uses StackOf to pick
 * the sub-page. It then shows or hides the separator, symbol and negative-number controls for that
 * category and fills the format lists and the sample. The sub-pages are added in TNumberStack
 * order, because RefreshNumberPage passes the enum value straight to setCurrentIndex.
 */
#include "app/qt/GridStyleDialog.h"

#include "app/GdGridStyleDialog.h"
#include "app/qt/GridStyleWidgets.h"
#include "platform/qt/QtPalette.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The sub-pages of the number page.
enum TNumberStack { nsNone, nsOptions, nsList, nsCustom };

// Groups the categories by the sub-page that edits them, so Date, Time, Fraction and Special share
// the one format list; any category not named here falls to the empty page.
TNumberStack StackOf(TGdFormatCategory Category)
{
    using enum TGdFormatCategory;
    switch (Category) {
    case Number:
    case Currency:
    case Accounting:
    case Percent:
    case Scientific: return nsOptions;
    case Date:
    case Time:
    case Fraction:
    case Special: return nsList;
    case Custom: return nsCustom;
    default: return nsNone;
    }
}

// The friendly Shown caption is used when it is set; otherwise the raw Format string is listed as
// it is.
QString ListedText(const TGdListedFormat& Entry) { return ToQString(Entry.Shown.empty() ? Entry.Format : Entry.Shown); }

// Replaces a list's items only when they differ, so that refreshing keeps its scroll position.
void ShowItems(QListWidget& List, const QStringList& Items)
{
    // Collects the texts already shown so they can be compared with the new list as a whole.
    QStringList current;
    for (int i = 0; i < List.count(); ++i) current << List.item(i)->text();
    // Equal lists leave the widget untouched, so its current row and scroll position survive; any
    // difference in count, order or text rebuilds the whole list.
    if (current == Items) return;
    List.clear();
    List.addItems(Items);
}

} // namespace

QWidget* TQtGridStyleDialog::BuildNumberPage()
{
    auto* page = new QWidget(this);
    FCategories = new QListWidget(page);
    FCategories->setObjectName(QStringLiteral("lstCategory"));
    // Row i holds category i, so the row handler below can cast the row to TGdFormatCategory and
    // the refresh can select the category's row by its enum value.
    for (int i = 0; i < FormatCategoryCount; ++i)
        FCategories->addItem(ToQString(FormatCategoryCaption(static_cast<TGdFormatCategory>(i))));
    FCategories->setFixedWidth(110);

    auto* sampleBox = new QGroupBox(QStringLiteral("示例"), page);
    FSample = new QLabel(sampleBox);
    FSample->setObjectName(QStringLiteral("lblSample"));
    (new QVBoxLayout(sampleBox))->addWidget(FSample);

    FNumberStack = new QStackedWidget(page);
    // Index 0 is a blank page for nsNone; the pages after it must keep the enum's order: options,
    // list, custom.
    FNumberStack->addWidget(new QWidget(FNumberStack));

    auto* options = new QWidget(FNumberStack);
    auto* grid = new QGridLayout(options);
    FDecimalsLabel = new QLabel(QStringLiteral("小数位数(&D):"), options);
    FDecimals = new QSpinBox(options);
    FDecimals->setObjectName(QStringLiteral("edtDecimal"));
    // Values outside 0..30 are clamped by the spin box when the refresh sets them.
    FDecimals->setRange(0, 30);
    FDecimalsLabel->setBuddy(FDecimals);
    FSeparator = new QCheckBox(QStringLiteral("使用千位分隔符(,)(&U)"), options);
    FSymbolLabel = new QLabel(QStringLiteral("货币符号(&S):"), options);
    FSymbol = new QComboBox(options);
    // Item i is TGdCurrencySymbol i, which the index handler casts back.
    for (int i = 0; i < CurrencySymbolCount; ++i) FSymbol->addItem(ToQString(CurrencySymbolText(static_cast<TGdCurrencySymbol>(i))));
    FNegatives = new QListWidget(options);
    FNegatives->setObjectName(QStringLiteral("lstNegative"));
    grid->addWidget(FDecimalsLabel, 0, 0);
    grid->addWidget(FDecimals, 0, 1);
    grid->addWidget(FSeparator, 1, 0, 1, 2);
    grid->addWidget(FSymbolLabel, 2, 0);
    grid->addWidget(FSymbol, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("负数(&N):"), options), 3, 0, 1, 2);
    grid->addWidget(FNegatives, 4, 0, 1, 2);
    FNumberStack->addWidget(options);

    // The list page is the bare FFormatList with no container, and the refresh refills it for each
    // list category.
    FFormatList = new QListWidget(FNumberStack);
    FFormatList->setObjectName(QStringLiteral("lstFormats"));
    FNumberStack->addWidget(FFormatList);

    auto* custom = new QWidget(FNumberStack);
    auto* customLayout = new QVBoxLayout(custom);
    FCustomEdit = new QLineEdit(custom);
    FCustomEdit->setObjectName(QStringLiteral("edtCustom"));
    FCustomList = new QListWidget(custom);
    FCustomList->setObjectName(QStringLiteral("lstCustom"));
    // The custom formats are filled once here; later refreshes only move the selection within
    // them.
    for (const TGdListedFormat& entry : FormatCategoryList(TGdFormatCategory::Custom)) FCustomList->addItem(ListedText(entry));
    customLayout->addWidget(new QLabel(QStringLiteral("类型(&T):"), custom));
    customLayout->addWidget(FCustomEdit);
    customLayout->addWidget(FCustomList);
    FNumberStack->addWidget(custom);

    FCategoryComment = new QLabel(page);
    FCategoryComment->setWordWrap(true);

    auto* right = new QVBoxLayout;
    right->addWidget(sampleBox);
    right->addWidget(FNumberStack, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(FCategories);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(FCategoryComment);

    // The lambdas capture a reference to the model member, not a copy, so each handler edits the
    // dialog's live state.
    TGdNumberFormatPage& number = FDialog.Number;
    connect(FCategories, &QListWidget::currentRowChanged, this, [this, &number](int row) {
        // A row of -1, meaning no current item, is not passed to the model.
        if (row >= 0) UserChange(spNumber, [&] { number.SelectCategory(static_cast<TGdFormatCategory>(row)); });
    });
    connect(FDecimals, &QSpinBox::valueChanged, this, [this, &number](int value) {
        // The model takes decimals as text, so the spin value is turned into its decimal string,
        // for example 2 becomes "2".
        UserChange(spNumber, [&] { number.SetDecimalsText(ToWideString(QString::number(value))); });
    });
    // clicked, unlike toggled, is not raised by setChecked, so only real clicks reach the model
    // and the refresh cannot echo back.
    connect(FSeparator, &QCheckBox::clicked, this, [this, &number](bool on) { UserChange(spNumber, [&] { number.SetThousandsSeparator(on); }); });
    connect(FSymbol, &QComboBox::currentIndexChanged, this, [this, &number](int index) {
        if (index >= 0) UserChange(spNumber, [&] { number.SetCurrencySymbol(static_cast<TGdCurrencySymbol>(index)); });
    });
    connect(FNegatives, &QListWidget::currentRowChanged, this, [this, &number](int row) {
        if (row >= 0) UserChange(spNumber, [&] { number.SelectNegativeStyle(row); });
    });
    // Both lists share SelectListEntry; the row counts within whichever list the current category
    // shows.
    for (QListWidget* list : {FFormatList, FCustomList})
        connect(list, &QListWidget::currentRowChanged, this, [this, &number](int row) {
            if (row >= 0) UserChange(spNumber, [&] { number.SelectListEntry(row); });
        });
    // textEdited is not raised by setText, so the refresh rewriting the edit does not feed the
    // text back.
    connect(FCustomEdit, &QLineEdit::textEdited, this, [this, &number](const QString& text) {
        UserChange(spNumber, [&] { number.SetCustomText(ToWideString(text)); });
    });
    return page;
}

void TQtGridStyleDialog::RefreshNumberPage()
{
    const TGdNumberFormatPage& number = FDialog.Number;
    const TGdFormatCategory category = number.Category();
    FCategories->setCurrentRow(static_cast<int>(category));
    const TNumberStack stack = StackOf(category);
    // The enum value doubles as the stack index because of the order in which the pages were
    // added.
    FNumberStack->setCurrentIndex(stack);
    FCategoryComment->setText(ToQString(FormatCategoryComment(category)));

    using enum TGdFormatCategory;
    // The negative-number list appears only for Number and Currency, the symbol only for Currency
    // and Accounting, and the separator only for Number.
    const bool negatives = category == Number || category == Currency;
    const bool symbol = category == Currency || category == Accounting;
    FSeparator->setVisible(category == Number);
    // Values are still set on hidden widgets, so they are current when a later category shows
    // them.
    FSeparator->setChecked(number.ThousandsSeparator());
    FSymbol->setVisible(symbol);
    FSymbolLabel->setVisible(symbol);
    FSymbol->setCurrentIndex(static_cast<int>(number.CurrencySymbol()));
    // Empty decimals text shows as 0, and so does text that toInt cannot parse.
    FDecimals->setValue(number.DecimalsText().empty() ? 0 : QString(ToQString(number.DecimalsText())).toInt());
    FNegatives->setVisible(negatives);
    if (negatives) {
        const auto texts = number.NegativeSampleTexts();
        QStringList items;
        for (const WideString& text : texts) items << ToQString(text);
        ShowItems(*FNegatives, items);
        for (int i = 0; i < FNegatives->count(); ++i)
            FNegatives->item(i)->setForeground(IsRedNegativeStyle(i) ? QColor(Qt::red) : QColor(Qt::black));
        FNegatives->setCurrentRow(number.NegativeStyle());
    }
    if (stack == nsList) {
        QStringList items;
        for (const TGdListedFormat& entry : FormatCategoryList(category)) items << ListedText(entry);
        ShowItems(*FFormatList, items);
        // With no list entry in the model, ShowRow sets row -1 and clears the selection.
        ShowRow(*FFormatList, number.ListEntry());
    }
    if (stack == nsCustom) {
        // setText would move the cursor to the end, so the edit is rewritten only when the model's
        // text really differs from what the user typed.
        if (FCustomEdit->text() != ToQString(number.CustomText())) FCustomEdit->setText(ToQString(number.CustomText()));
        ShowRow(*FCustomList, number.ListEntry());
    }
    const TGdFormattedValue sample = FDialog.NumberSample();
    FSample->setText(ToQString(sample.Text));
    // With no colour in the sample, clBlack is used; the colour goes into a style sheet through
    // its name.
    FSample->setStyleSheet(QStringLiteral("color: %1").arg(ToQColor(sample.Color.value_or(clBlack)).name()));
}
