/*
 * Tabbed page setup dialog over the TGdPageSetupDialog controller. Five build methods create the
 * pages. Each numeric field is recorded in FEdits and each option in FChecks, keyed by the
 * controller's enums. Push and Pull move values between the widgets and the controller. Handlers
 * for tabs, radios and combos return early while FPushing is set; edits go through Pull, then
 * FieldEdited, then Push. The constructor calls Push only after every page exists, and it hooks
 * OnShowField so the controller can refresh the dialog and focus any field.
 */
#include "app/qt/PageSetupDialog.h"

#include "app/PageSetupDialog.h"
#include "app/qt/CountEditFilter.h"
#include "app/qt/DialogButtons.h"
#include "app/qt/PageSetupSpinBox.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Width of the line edits in pixels; spin boxes get 24 more.
constexpr int EditWidth = 64;

QLabel* Label(const QString& Text, QWidget* Parent) { return new QLabel(Text, Parent); }

} // namespace

TQtPageSetupDialog::TQtPageSetupDialog(TGdPageSetupDialog& Dialog, QWidget* Parent) : QDialog(Parent), FDialog(Dialog)
{
    setWindowTitle(QStringLiteral("页面设置"));
    FPages = new QTabWidget(this);
    // The tab handler casts the tab index straight to TPageSetupPage, so the tabs are added in
    // that enum's order.
    FPages->addTab(BuildContentPage(), ToQString(PageSetupPageCaption(TPageSetupPage::ppPage)));
    FPages->addTab(BuildMarginPage(), ToQString(PageSetupPageCaption(TPageSetupPage::ppMargins)));
    FPages->addTab(BuildHeaderFooterPage(), ToQString(PageSetupPageCaption(TPageSetupPage::ppHeaderFooter)));
    FPages->addTab(BuildTitlePage(), ToQString(PageSetupPageCaption(TPageSetupPage::ppReportTitles)));
    FPages->addTab(BuildPrinterPage(), ToQString(PageSetupPageCaption(TPageSetupPage::ppPrinter)));
    connect(FPages, &QTabWidget::currentChanged, this, [this](int Index) {
        if (FPushing) return;
        FDialog.ShowPage(static_cast<TPageSetupPage>(Index));
        // On the header/footer tab, focus goes to the footer host when the footer is the active
        // title grid; otherwise, including when none is active, it goes to the header host.
        if (FDialog.ActivePage == TPageSetupPage::ppHeaderFooter)
            (FDialog.TitleGrids().GetActiveTitleGrid() == &FDialog.TitleGrids().Footer() ? FFooterHost : FHeaderHost)->setFocus();
    });

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(buttons);

    // The controller can ask for a field; the widgets are pushed first, then that field's editor
    // is focused, so Field must have been registered by AddEdit or AddSpin.
    FDialog.OnShowField = [this](TPageSetupField Field) {
        Push();
        FEdits[Field]->setFocus();
    };
    Push();
}

QLineEdit* TQtPageSetupDialog::AddEdit(TPageSetupField Field, QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    edit->setFixedWidth(EditWidth);
    // Each edit gets its own filter holding a copy of the field's key set, and keys the set does
    // not accept are judged by AcceptsPageSetupKey.
    edit->installEventFilter(new TCountEditFilter(edit, [keys = KeysOfField(Field)](char16_t Key) { return AcceptsPageSetupKey(keys, Key); }));
    // Every keystroke pulls the whole dialog into the controller. Only when FieldEdited reports a
    // change is the dialog pushed back and the edited text selected.
    connect(edit, &QLineEdit::textEdited, this, [this, Field, edit] {
        Pull();
        if (!FDialog.FieldEdited(Field)) return;
        Push();
        edit->selectAll();
    });
    FEdits[Field] = edit;
    return edit;
}

QWidget* TQtPageSetupDialog::AddSpin(TPageSetupField Field, QWidget* Parent)
{
    auto* spin = new TQtPageSetupSpinBox(Parent);
    spin->setFixedWidth(EditWidth + 24);
    // Keys reach the spin box, which hands them on to its edit without filters; keys sent to the
    // edit itself meet the edit's filter.
    for (QObject* target : {static_cast<QObject*>(spin), static_cast<QObject*>(&spin->Edit())})
        target->installEventFilter(new TCountEditFilter(target, [keys = KeysOfField(Field)](char16_t Key) { return AcceptsPageSetupKey(keys, Key); }));
    // Arrow steps bypass the edit handler and go through Apply with the controller's Spin for this
    // field.
    spin->OnStep = [this, Field](bool Up) { Apply([&] { FDialog.Spin(Field, Up); }); };
    // The inner edit is stored rather than the spin box, so OnShowField puts focus in the text
    // itself.
    FEdits[Field] = &spin->Edit();
    return spin;
}

QCheckBox* TQtPageSetupDialog::AddCheck(TPageSetupCheck Check, const QString& Caption, QWidget* Parent)
{
    auto* box = new QCheckBox(Caption, Parent);
    FChecks[Check] = box;
    return box;
}

TGdQtControlHost* TQtPageSetupDialog::AddGrid(TGdCustomGrid& Grid, QWidget* Parent)
{
    auto* host = new TGdQtControlHost(Grid, Parent);
    // StrongFocus lets the grid host take focus by Tab or click, and the dialog's own event filter
    // sees the host's events.
    host->setFocusPolicy(Qt::StrongFocus);
    host->installEventFilter(this);
    return host;
}

QPushButton* TQtPageSetupDialog::AddButton(const QString& Caption, QWidget* Parent, std::function<void()> Clicked)
{
    auto* button = new QPushButton(Caption, Parent);
    // Without auto-default, a focused button does not become the default, so Enter stays with the
    // dialog's OK button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(Clicked));
    return button;
}

QWidget* TQtPageSetupDialog::BuildContentPage()
{
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);

    auto* area = new QGroupBox(QStringLiteral("打印区域"), page);
    auto* areaLayout = new QGridLayout(area);
    FAllArea = new QRadioButton(QStringLiteral("全表页"), area);
    FSpecificArea = new QRadioButton(QStringLiteral("指定区域"), area);
    areaLayout->addWidget(FAllArea, 0, 0);
    areaLayout->addWidget(FSpecificArea, 1, 0);
    const std::pair<TPageSetupField, const char*> areaFields[] = {
        {pfPrintTopRow, "顶行:"}, {pfPrintLeftCol, "首列:"}, {pfPrintRowCount, "行数:"}, {pfPrintColCount, "列数:"}};
    for (int i = 0; i < 4; ++i) {
        // Two fields per row to the right of the radios: i=0 lands on row 1, columns 1-2; i=1 on
        // row 1, columns 3-4; i=3 on row 2, columns 3-4.
        areaLayout->addWidget(Label(QString::fromUtf8(areaFields[i].second), area), 1 + i / 2, 1 + (i % 2) * 2);
        areaLayout->addWidget(AddEdit(areaFields[i].first, area), 1 + i / 2, 2 + (i % 2) * 2);
    }
    areaLayout->setColumnStretch(5, 1);
    // The two radios share a parent and so exclude each other, so this one signal covers switching
    // in either direction; Apply runs with an empty action.
    connect(FSpecificArea, &QRadioButton::toggled, this, [this] {
        if (!FPushing) Apply([] {});
    });
    layout->addWidget(area);

    auto* zoom = new QHBoxLayout;
    zoom->addWidget(Label(QStringLiteral("缩放比例为"), page));
    zoom->addWidget(AddSpin(pfZoom, page));
    zoom->addWidget(Label(QStringLiteral("%正常尺寸"), page));
    zoom->addStretch();
    zoom->addWidget(Label(QStringLiteral("起始页号"), page));
    zoom->addWidget(AddSpin(pfStartPage, page));
    layout->addLayout(zoom);

    auto* options = new QGridLayout;
    const std::pair<TPageSetupCheck, const char*> checks[] = {
        {pcPrintGridLines, "打印表格线"},
        {pcPrintGridBorders, "打印表格的外边框"},
        {pcFitGridToPageWidth, "表格自适应页面宽度"},
        {pcExtendGridToPageHeight, "扩展表格行以占满页面"},
        {pcPrint3DControls, "打印3D属性(如下拉框,滚卷钮等)"},
        {pcPrintHiddenCells, "打印所有单元(包含隐藏单元)"},
        {pcPrintBackgroundImage, "打印表页背景图片"},
        {pcMonochrome, "单色打印"},
    };
    // Two checks per row: i=5 goes to row 2, column 1.
    for (int i = 0; i < 8; ++i) options->addWidget(AddCheck(checks[i].first, QString::fromUtf8(checks[i].second), page), i / 2, i % 2);
    layout->addLayout(options);

    auto* titles = new QGroupBox(QStringLiteral("打印标题"), page);
    auto* titleLayout = new QGridLayout(titles);
    const std::tuple<TPageSetupField, const char*, TPageSetupField, const char*> titleFields[] = {
        {pfTopTitleRow, "顶部标题行:", pfTopTitleRowCount, "行数:"},
        {pfBottomTitleRow, "底部标题行:", pfBottomTitleRowCount, "行数:"},
        {pfLeftTitleCol, "左侧标题列:", pfLeftTitleColCount, "列数:"},
        {pfRightTitleCol, "右侧标题列:", pfRightTitleColCount, "列数:"},
    };
    for (int i = 0; i < 4; ++i) {
        // Each title row pairs a starting row or column with its count.
        const auto& [first, firstLabel, count, countLabel] = titleFields[i];
        titleLayout->addWidget(Label(QString::fromUtf8(firstLabel), titles), i, 0);
        titleLayout->addWidget(AddEdit(first, titles), i, 1);
        titleLayout->addWidget(Label(QString::fromUtf8(countLabel), titles), i, 2);
        titleLayout->addWidget(AddEdit(count, titles), i, 3);
    }
    titleLayout->setColumnStretch(4, 1);
    layout->addWidget(titles);
    layout->addStretch();
    return page;
}

QWidget* TQtPageSetupDialog::BuildMarginPage()
{
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    auto* margins = new QGroupBox(QStringLiteral("单位：毫米"), page);
    auto* grid = new QGridLayout(margins);
    const std::pair<TPageSetupField, const char*> fields[] = {
        {pfTopMargin, "上(&T):"},     {pfBottomMargin, "下(&B):"}, {pfLeftMargin, "左(&L):"},
        {pfRightMargin, "右(&R):"}, {pfHeaderMargin, "页眉(&A)"}, {pfFooterMargin, "页脚(&F)"},
    };
    for (int i = 0; i < 6; ++i) {
        QLabel* label = Label(QString::fromUtf8(fields[i].second), margins);
        QWidget* spin = AddSpin(fields[i].first, margins);
        // The buddy lets the label's mnemonic, such as &T, move focus to its spin box.
        label->setBuddy(spin);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        // Label at even columns, spin beside it: i=3 lands on row 1, columns 2 and 3.
        grid->addWidget(spin, i / 2, (i % 2) * 2 + 1);
    }
    grid->setColumnStretch(4, 1);
    layout->addWidget(margins);

    auto* centring = new QHBoxLayout;
    centring->addWidget(AddCheck(pcCenterHorzAlign, QStringLiteral("水平居中"), page));
    centring->addWidget(AddCheck(pcCenterVertAlign, QStringLiteral("垂直居中"), page));
    layout->addLayout(centring);

    auto* counts = new QFormLayout;
    counts->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const auto& [field, caption] : {std::pair{pfPageRowCount, "每页行数:"}, std::pair{pfPageColCount, "每页列数:"}}) {
        QLineEdit* edit = AddEdit(field, page);
        // These two edits also pass their events to the dialog's filter, on top of the key filter
        // set by AddEdit.
        edit->installEventFilter(this);
        counts->addRow(QString::fromUtf8(caption), edit);
    }
    layout->addLayout(counts);
    layout->addWidget(AddCheck(pcAutoPageHeight, QStringLiteral("自动调整页面高度"), page));
    layout->addStretch();
    return page;
}

QWidget* TQtPageSetupDialog::BuildHeaderFooterPage()
{
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    TGdPageSetupTitleGrids& grids = FDialog.TitleGrids();
    layout->addWidget(Label(QStringLiteral("页眉"), page));
    layout->addWidget(FHeaderHost = AddGrid(grids.Header(), page), 1);
    layout->addWidget(Label(QStringLiteral("页脚"), page));
    layout->addWidget(FFooterHost = AddGrid(grids.Footer(), page), 1);

    // Wraps an action so that it runs only while a title grid is active; with none, the click does
    // nothing.
    const auto onActive = [this](auto Action) {
        return [this, Action] {
            if (TGdCustomGrid* grid = FDialog.TitleGrids().GetActiveTitleGrid()) Action(*grid);
        };
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(QStringLiteral("字体设置"), page, onActive([this](TGdCustomGrid& Grid) {
        TGdPageSetupTitleGrids::ChooseSelectionFont(Grid, FDialog.Prompts());
    })));
    const std::pair<const char*, TGdGridHorzAlign> aligns[] = {
        {"左对齐", TGdGridHorzAlign::haLeft}, {"居中", TGdGridHorzAlign::haCenter}, {"右对齐", TGdGridHorzAlign::haRight}};
    for (const auto& [caption, align] : aligns)
        buttons->addWidget(AddButton(QString::fromUtf8(caption), page,
                                     onActive([align](TGdCustomGrid& Grid) { TGdPageSetupTitleGrids::AlignSelection(Grid, align); })));
    buttons->addStretch();
    const std::pair<const char*, const char16_t*> fields[] = {
        {"页号", PageNumberField}, {"页数", PageCountField}, {"日期", DateField}, {"时间", TimeField}, {"表名", ReportNameField}};
    for (const auto& [caption, text] : fields)
        buttons->addWidget(AddButton(QString::fromUtf8(caption), page, [this, text] { FDialog.TitleGrids().InsertField(text); }));
    layout->addLayout(buttons);
    return page;
}

QWidget* TQtPageSetupDialog::BuildTitlePage()
{
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    // The lambdas below capture this reference, so they always act on the title grid and not on
    // the active one.
    TVelaDataGrid& titles = FDialog.TitleGrids().Titles();
    layout->addWidget(Label(QStringLiteral("请输入标题,可以在多行输入"), page));
    layout->addWidget(FTitleHost = AddGrid(titles, page), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(QStringLiteral("字体设置"), page, [this, &titles] {
        TGdPageSetupTitleGrids::ChooseSelectionFont(titles, FDialog.Prompts());
    }));
    const std::pair<const char*, TGdGridHorzAlign> aligns[] = {
        {"左对齐", TGdGridHorzAlign::haLeft}, {"居中", TGdGridHorzAlign::haCenter}, {"右对齐", TGdGridHorzAlign::haRight}};
    for (const auto& [caption, align] : aligns)
        buttons->addWidget(AddButton(QString::fromUtf8(caption), page, [&titles, align] { TGdPageSetupTitleGrids::AlignSelection(titles, align); }));
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget* TQtPageSetupDialog::BuildPrinterPage()
{
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);

    auto* printer = new QGroupBox(QStringLiteral("打印机"), page);
    auto* printerLayout = new QGridLayout(printer);
    FPrinters = new QComboBox(printer);
    // Printer names are held as std::string and converted with fromStdString.
    for (const TGdPrinterInfo& info : FDialog.Printers()) FPrinters->addItem(QString::fromStdString(info.Name));
    connect(FPrinters, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FPushing) Apply([&] { FDialog.SelectPrinter(Index); });
    });
    FProperties = AddButton(QStringLiteral("属性"), printer, [this] { ShowPrinterProperties(); });
    // Status, driver and port labels start empty.
    FStatus = Label({}, printer);
    FDriver = Label({}, printer);
    FPort = Label({}, printer);
    printerLayout->addWidget(Label(QStringLiteral("名称:"), printer), 0, 0);
    printerLayout->addWidget(FPrinters, 0, 1);
    printerLayout->addWidget(FProperties, 0, 2);
    printerLayout->addWidget(Label(QStringLiteral("状态:"), printer), 1, 0);
    printerLayout->addWidget(FStatus, 1, 1);
    printerLayout->addWidget(Label(QStringLiteral("类型:"), printer), 2, 0);
    printerLayout->addWidget(FDriver, 2, 1);
    printerLayout->addWidget(Label(QStringLiteral("位置:"), printer), 3, 0);
    printerLayout->addWidget(FPort, 3, 1);
    layout->addWidget(printer);

    auto* paper = new QGridLayout;
    FPapers = new QComboBox(page);
    for (const WideString& name : TGdPageSetupDialog::PaperNames()) FPapers->addItem(ToQString(name));
    connect(FPapers, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FPushing) Apply([&] { FDialog.SelectPaper(Index); });
    });
    paper->addWidget(Label(QStringLiteral("纸张大小:"), page), 0, 0);
    paper->addWidget(FPapers, 0, 1, 1, 4);
    paper->addWidget(Label(QStringLiteral("宽(mm):"), page), 1, 0);
    paper->addWidget(AddEdit(pfPaperWidth, page), 1, 1);
    paper->addWidget(Label(QStringLiteral("高(mm):"), page), 1, 2);
    paper->addWidget(AddEdit(pfPaperHeight, page), 1, 3);
    paper->setColumnStretch(4, 1);
    layout->addLayout(paper);

    auto* orientation = new QGroupBox(QStringLiteral("纸张方向"), page);
    auto* orientationLayout = new QHBoxLayout(orientation);
    FPortrait = new QRadioButton(QStringLiteral("纵向"), orientation);
    FLandscape = new QRadioButton(QStringLiteral("横向"), orientation);
    orientationLayout->addWidget(FPortrait);
    orientationLayout->addWidget(FLandscape);
    // Only the landscape radio is watched; the two radios exclude each other, so its toggled value
    // states the orientation either way.
    connect(FLandscape, &QRadioButton::toggled, this, [this](bool Checked) {
        if (!FPushing) Apply([&] { FDialog.SetLandscape(Checked); });
    });
    layout->addWidget(orientation);
    layout->addStretch();
    return page;
}
