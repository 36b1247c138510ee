/*
 * Adds the format toolbar's widgets that plain actions cannot give into the toolbar the binder
 * built, and wires each one to the cell form. Edits go out at once through the form's setters. The
 * way back is Refresh, which reads the form's font, border line, colour and tag and changes only
 * what differs, leaving text still being typed alone. The constructor calls Refresh once, so the
 * controls start out showing the form's state.
 */
#include "app/qt/VelaFormatControls.h"

#include "app/VelaCellForm.h"
#include "app/qt/VelaActionBinder.h"
#include "app/qt/VelaBorderImages.h"
#include "platform/GdPrompts.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtPalette.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString FormatToolbar = QStringLiteral("格式工具栏");
constexpr int FontNameWidth = 140;
constexpr int FontSizeWidth = 45;
constexpr int BorderLineWidth = 130;

QComboBox* EditableCombo(QToolBar& Toolbar, int Width, const QString& Hint)
{
    auto* combo = new QComboBox(&Toolbar);
    combo->setEditable(true);
    // NoInsert keeps typed values out of the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFixedWidth(Width);
    combo->setToolTip(Hint);
    // Typed text counts once Return is pressed (until then it stays as typed); a choice from the
    // list at once. Leaving the box shows the current cell's value again.
    combo->setCompleter(nullptr);
    // Clearing the modified flag is what lets Refresh overwrite the box again, since Refresh skips
    // a box whose text is still marked modified.
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [combo] { combo->lineEdit()->setModified(false); });
    return combo;
}

} // namespace

TVelaFormatControls::TVelaFormatControls(TVelaCellForm& Form, IGdPrompts& Prompts, TVelaActionBinder& Binder)
    : FForm(Form), FPrompts(Prompts)
{
    QToolBar& toolbar = *Binder.Toolbar(FormatToolbar);
    // Each widget goes before the first action, so they end up at the start in insertion order:
    // name, size, separator. value(0) gives null for an empty toolbar, and inserting before null
    // appends.
    QAction* first = toolbar.actions().value(0);
    FFontName = MakeFontNameCombo(toolbar);
    FFontSize = MakeFontSizeCombo(toolbar);
    toolbar.insertWidget(first, FFontName);
    toolbar.insertWidget(first, FFontSize);
    toolbar.insertSeparator(first);

    QAction* border = Binder.Action("actBorderLine");
    FBorderLine = MakeBorderLineCombo(toolbar);
    FBorderColor = MakeBorderColorButton(toolbar);
    toolbar.insertWidget(border, FBorderLine);
    toolbar.insertWidget(border, FBorderColor);
    // The binder's button for the border action gets the border menu; in MenuButtonPopup mode its
    // face still triggers the action and only the arrow opens the menu.
    FBorderButton = Binder.ToolButton(FormatToolbar, "actBorderLine");
    FBorderMenu = MakeBorderMenu(toolbar);
    FBorderButton->setMenu(FBorderMenu);
    FBorderButton->setPopupMode(QToolButton::MenuButtonPopup);
    FBorderButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Refresh();
}

QComboBox* TVelaFormatControls::MakeFontNameCombo(QToolBar& Toolbar)
{
    QComboBox* combo = EditableCombo(Toolbar, FontNameWidth, QStringLiteral("字体"));
    // Mapped names come first, then installed families not already among them, so no name is
    // listed twice.
    QStringList names = MappedWindowsFontNames();
    for (const QString& family : QFontDatabase::families())
        if (!names.contains(family)) names << family;
    combo->addItems(names);
    const auto enter = [this, combo] {
        // The flag is cleared before the form is told, so a Refresh caused by the entry can show
        // the form's own value.
        combo->lineEdit()->setModified(false);
        FForm.FontNameEntered(combo->currentText().toStdString());
    };
    connect(combo, &QComboBox::textActivated, this, enter);
    connect(combo->lineEdit(), &QLineEdit::returnPressed, this, enter);
    return combo;
}

QComboBox* TVelaFormatControls::MakeFontSizeCombo(QToolBar& Toolbar)
{
    QComboBox* combo = EditableCombo(Toolbar, FontSizeWidth, QStringLiteral("字号"));
    for (const int size : TVelaCellForm::FontSizeItems()) combo->addItem(QString::number(size));
    const auto enter = [this, combo] {
        combo->lineEdit()->setModified(false);
        // The size is passed as wide text for the form to parse, while the name goes as a
        // std::string.
        FForm.FontSizeEntered(ToWideString(combo->currentText()));
    };
    connect(combo, &QComboBox::textActivated, this, enter);
    connect(combo->lineEdit(), &QLineEdit::returnPressed, this, enter);
    return combo;
}

QComboBox* TVelaFormatControls::MakeBorderLineCombo(QToolBar& Toolbar)
{
    auto* combo = new QComboBox(&Toolbar);
    combo->setToolTip(QStringLiteral("线型"));
    combo->setIconSize(QSize(48, 16));
    combo->setFixedWidth(BorderLineWidth);
    int index = 0;
    // An item's index is also its line-style index, so sample image and form index agree;
    // BorderLineIcon leaves items past the eighth blank.
    for (const WideString& item : TVelaCellForm::BorderLineItems()) combo->addItem(BorderLineIcon(index++), ToQString(item));
    // This also fires when Refresh sets the index, which hands the form its own value back.
    connect(combo, &QComboBox::currentIndexChanged, this, [this](int chosen) { FForm.SetBorderLineIndex(chosen); });
    return combo;
}

QToolButton* TVelaFormatControls::MakeBorderColorButton(QToolBar& Toolbar)
{
    auto* button = new QToolButton(&Toolbar);
    button->setToolTip(QStringLiteral("框线颜色"));
    connect(button, &QToolButton::clicked, this, [this] {
        // An empty result leaves the colour unchanged; Refresh runs either way.
        if (const std::optional<TColor> color = FPrompts.ChooseColor(FForm.BorderColor())) FForm.SetBorderColor(*color);
        Refresh();
    });
    return button;
}

QMenu* TVelaFormatControls::MakeBorderMenu(QToolBar& Toolbar)
{
    auto* menu = new QMenu(&Toolbar);
    // A caption's position is its tag, the number that both BorderButtonIcon and
    // BorderButtonClicked take, so the captions' order must follow the tag table.
    int tag = 0;
    for (const WideString& caption : TVelaCellForm::BorderButtonCaptions()) {
        QAction* item = menu->addAction(BorderButtonIcon(tag), ToQString(caption));
        connect(item, &QAction::triggered, this, [this, tag] {
            FForm.BorderButtonClicked(tag);
            // Refreshing at once gives the border button the chosen tag's image.
            Refresh();
        });
        ++tag;
    }
    return menu;
}

void TVelaFormatControls::Refresh()
{
    const QString name = QString::fromStdString(FForm.FontName());
    if (!FFontName->lineEdit()->isModified() && FFontName->currentText() != name) {
        const int index = FFontName->findText(name);
        // A name in the list is selected; one not in it is shown as edit text instead.
        if (index >= 0)
            FFontName->setCurrentIndex(index);
        else
            FFontName->setEditText(name);
    }
    const QString size = ToQString(FForm.FontSizeText());
    if (!FFontSize->lineEdit()->isModified() && FFontSize->currentText() != size) FFontSize->setEditText(size);
    if (FBorderLine->currentIndex() != FForm.BorderLineIndex()) FBorderLine->setCurrentIndex(FForm.BorderLineIndex());
    // The shown values start empty, so the first Refresh always draws both images; later calls
    // redraw only on a change.
    if (FShownBorderColor != FForm.BorderColor()) {
        FShownBorderColor = FForm.BorderColor();
        // The form's colour goes through the platform palette to RGB before it becomes a QColor.
        FBorderColor->setIcon(ColorSwatchIcon(ToQColor(ColorToRGB(*FShownBorderColor, TQtPalette()))));
    }
    if (FShownBorderTag != FForm.BorderTag()) {
        FShownBorderTag = FForm.BorderTag();
        FBorderButton->setIcon(BorderButtonIcon(*FShownBorderTag));
    }
}
