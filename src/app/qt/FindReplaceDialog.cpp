/*
 * Qt view of the find and replace controller. It builds the combos, radio groups, check boxes and
 * buttons. On each button click it copies every control into the controller, runs the controller's
 * action, then reloads both history combos from it. Closing follows the same copy, close and
 * refresh order and then only hides the window, so ShowDialog can show the same instance again,
 * hiding the replace row when the controller is find-only.
 */
#include "app/qt/FindReplaceDialog.h"

#include "app/FindReplaceDlg.h"
#include "platform/qt/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A titled group of radio buttons, the first checked; the group box lives in Parent's layout.
QGroupBox* RadioGroup(const QString& Title, const QStringList& Captions, QButtonGroup* Buttons, QWidget* Parent)
{
    auto* box = new QGroupBox(Title, Parent);
    auto* layout = new QVBoxLayout(box);
    // Button ids are the caption indexes, so checkedId gives 0 for the first caption, 1 for the
    // second and 2 for the third.
    for (int i = 0; i < Captions.size(); ++i) {
        auto* button = new QRadioButton(Captions[i], box);
        button->setChecked(i == 0);
        Buttons->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

// Editable so the user can type new text; NoInsert keeps typed text out of the list, which only
// the controller's history fills.
QComboBox* HistoryCombo(QWidget* Parent)
{
    auto* combo = new QComboBox(Parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(260);
    return combo;
}

} // namespace

TQtFindReplaceDialog::TQtFindReplaceDialog(TFindReplaceDlg& Dialog, QWidget* Parent)
    : QDialog(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), FDialog(Dialog)
{
    setWindowTitle(QStringLiteral("查找替换"));
    setModal(false);
    auto* texts = new QGridLayout;
    FFind = HistoryCombo(this);
    FReplace = HistoryCombo(this);
    FReplaceLabel = new QLabel(QStringLiteral("替换"), this);
    texts->addWidget(new QLabel(QStringLiteral("查找"), this), 0, 0);
    texts->addWidget(FFind, 0, 1);
    texts->addWidget(FReplaceLabel, 1, 0);
    texts->addWidget(FReplace, 1, 1);

    auto* direction = new QButtonGroup(this);
    auto* order = new QButtonGroup(this);
    FScope = new QButtonGroup(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroup(QStringLiteral("方向"), {QStringLiteral("向下"), QStringLiteral("向上")}, direction, this));
    groups->addWidget(RadioGroup(QStringLiteral("搜索方式"), {QStringLiteral("按行"), QStringLiteral("按列")}, order, this));
    groups->addWidget(RadioGroup(QStringLiteral("搜索范围"),
                                 {QStringLiteral("整页"), QStringLiteral("当前选中范围"), QStringLiteral("整表")}, FScope, this));
    // Only the second button of each two-button group is kept, because its checked state alone
    // tells up from down and columns from rows.
    FUp = static_cast<QRadioButton*>(direction->button(1));
    FByColumns = static_cast<QRadioButton*>(order->button(1));

    auto* checks = new QGridLayout;
    FCaseSensitive = new QCheckBox(QStringLiteral("大小写敏感"), this);
    FWholeCell = new QCheckBox(QStringLiteral("整单元格匹配"), this);
    FInFormula = new QCheckBox(QStringLiteral("在单元公式中查找"), this);
    FOnlyNumbers = new QCheckBox(QStringLiteral("只匹配数值单元"), this);
    checks->addWidget(FCaseSensitive, 0, 0);
    checks->addWidget(FWholeCell, 0, 1);
    checks->addWidget(FInFormula, 1, 0);
    checks->addWidget(FOnlyNumbers, 1, 1);

    auto* buttons = new QHBoxLayout;
    FFindNext = new QPushButton(QStringLiteral("查找下一个"), this);
    FReplaceOne = new QPushButton(QStringLiteral("替换"), this);
    FReplaceAll = new QPushButton(QStringLiteral("全部替换"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    // Find next is the default button, so Return in the search text runs a search.
    FFindNext->setDefault(true);
    for (QPushButton* button : {FFindNext, FReplaceOne, FReplaceAll, close}) buttons->addWidget(button);
    // Every action button goes through Click, so the controller sees the current control values
    // before it runs.
    connect(FFindNext, &QPushButton::clicked, this, [this] { Click([this] { FDialog.FindNext(); }); });
    connect(FReplaceOne, &QPushButton::clicked, this, [this] { Click([this] { FDialog.Replace(); }); });
    connect(FReplaceAll, &QPushButton::clicked, this, [this] { Click([this] { FDialog.ReplaceAll(); }); });
    // Close goes through closeEvent, which hides the window instead of destroying it.
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(groups);
    layout->addLayout(checks);
    layout->addLayout(buttons);
}

void TQtFindReplaceDialog::ShowDialog()
{
    const bool replacing = !FDialog.IsFindOnly();
    // The replace label, combo and buttons show only when the controller is not find-only;
    // adjustSize then resizes the window to fit the visible rows.
    for (QWidget* widget : std::initializer_list<QWidget*>{FReplaceLabel, FReplace, FReplaceOne, FReplaceAll}) widget->setVisible(replacing);
    adjustSize();
    show();
    // raise and activateWindow bring an already open window to the front.
    raise();
    activateWindow();
    FFind->setFocus();
    // Selecting the search text lets the user type over it at once.
    FFind->lineEdit()->selectAll();
}

void TQtFindReplaceDialog::CopyToController()
{
    FDialog.FindText = ToWideString(FFind->currentText());
    FDialog.ReplaceText = ToWideString(FReplace->currentText());
    FDialog.Backwards = FUp->isChecked();
    FDialog.ByColumns = FByColumns->isChecked();
    // The checked id, 0, 1 or 2 by caption order, becomes the scope value directly.
    FDialog.Scope = static_cast<TFindScope>(FScope->checkedId());
    FDialog.CaseSensitive = FCaseSensitive->isChecked();
    FDialog.WholeCell = FWholeCell->isChecked();
    FDialog.InFormula = FInFormula->isChecked();
    FDialog.OnlyNumbers = FOnlyNumbers->isChecked();
}

void TQtFindReplaceDialog::ShowHistories()
{
    // The typed text is saved before the items are cleared and put back after they are refilled,
    // so reloading the history does not lose it.
    const auto fill = [](QComboBox* combo, const std::vector<WideString>& history) {
        const QString text = combo->currentText();
        combo->clear();
        for (const WideString& item : history) combo->addItem(ToQString(item));
        combo->setEditText(text);
    };
    fill(FFind, FDialog.FindHistory());
    fill(FReplace, FDialog.ReplaceHistory());
}

void TQtFindReplaceDialog::Click(const std::function<void()>& Handler)
{
    CopyToController();
    Handler();
    ShowHistories();
}

void TQtFindReplaceDialog::closeEvent(QCloseEvent* Event)
{
    CopyToController();
    // The controller learns of the close only after it has the current control values.
    FDialog.Close();
    ShowHistories();
    hide();
    // Ignoring the event keeps the dialog alive after hide, so its widgets and the controller
    // reference are still there for the next ShowDialog.
    Event->ignore();
}
