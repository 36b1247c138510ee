/*
 * Builds the main window around the TVelaCellForm controller. The constructor creates the services
 * the controller needs (prompts, clipboard, pictures, printer, page setup, progress), hands them
 * over, and then subscribes to the controller's callbacks, so both OnChanged and each idle moment
 * of the event loop call Refresh. Refresh copies the controller's state into the caption, the
 * action binder, the format controls, the formula bar and which bars show; it does nothing until
 * BuildBars has made FBinder, and nothing after the destructor resets it. HostWorkbook swaps the
 * central widget whenever the controller replaces the workbook. An application-wide event filter
 * refreshes before shortcuts are matched, passes Escape on the sheet to the format painter, and
 * tracks left-button presses to start and end mouse selection.
 */
#include "app/qt/VelaMainWindow.h"

#include "app/VelaCellForm.h"
#include "app/VelaSheetSettings.h"
#include "app/VelaWindowPrinter.h"
#include "app/qt/PreviewWindow.h"
#include "app/qt/PageSetupView.h"
#include "app/qt/QtDialogViews.h"
#include "app/qt/VelaActionBinder.h"
#include "app/qt/VelaFormatControls.h"
#include "app/qt/VelaFormulaBar.h"
#include "app/qt/VelaHistoryMenu.h"
#include "app/qt/VelaProgress.h"
#include "io/VlClipboardForms.h"
#include "platform/GdError.h"
#include "platform/GdLocale.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtPictureDecoder.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtTextMetrics.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <utility>

namespace {

// Refresh dereferences what Toolbar returns for each of these names, so each has to be a name the
// binder knows.
const QString CommonToolbar = QStringLiteral("常用工具栏");
const QString FormatToolbar = QStringLiteral("格式工具栏");
const QString MergeToolbar = QStringLiteral("合并拆分工具栏");

// The local files among dropped URLs, in their order.
std::vector<std::string> LocalFiles(const QMimeData& Data)
{
    // URLs that are not local files are skipped; an empty result makes dragEnterEvent refuse the
    // drag and dropEvent ignore the drop.
    std::vector<std::string> names;
    for (const QUrl& url : Data.urls())
        if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
    return names;
}

} // namespace

// Delegates with no arguments, prompts or files, so the window makes its own TQtPrompts and reads
// and writes through FFileIo.
TVelaMainWindow::TVelaMainWindow(const std::function<void(TGdCustomGrid&)>& PrepareSheet, QWidget* parent)
    : TVelaMainWindow(TVelaMainWindowSetup{{}, PrepareSheet, nullptr, nullptr}, parent)
{
}

// FQtPrompts is made only when the setup brings no prompts, and FPrompts binds to whichever
// exists; this works because FQtPrompts is declared, and so initialised, before FPrompts.
TVelaMainWindow::TVelaMainWindow(TVelaMainWindowSetup Setup, QWidget* parent)
    : QMainWindow(parent),
      FSetup(std::move(Setup)),
      FQtPrompts(FSetup.Prompts ? nullptr : std::make_unique<TQtPrompts>(this)),
      FPrompts(FSetup.Prompts ? *FSetup.Prompts : *FQtPrompts),
      FPictures(std::make_unique<TGdQtPictureDecoder>()),
      FClipboard(std::make_unique<TQtClipboard>(*QGuiApplication::clipboard())),
      FClipboardForms(std::make_unique<TVlGridClipboardForms>(TGdQtTextMetrics::Shared())),
      FManager(std::make_unique<TGdGlobalSheetManager>())
{
    // Clipboard rendering failures show as error prompts through the same FPrompts the sheets use.
    FClipboard->OnRenderError = [this](const WideString& message) { FPrompts.ShowError(message); };
    FPrinter = std::make_unique<TGdQtPrinter>();
    // The page setup view is given the printer, so FPrinter has to exist first.
    FPageSetup = std::make_unique<TQtPageSetupView>(this, FPrompts, FPrinter.get());
    FProgress = std::make_unique<TVelaProgress>(*statusBar());
    // The services hold raw pointers to the members made above; FForm, declared after all of them,
    // is reset in the destructor before any of them goes.
    const TVelaSheetServices services{&FPrompts, nullptr, &TGdQtTextMetrics::Shared(), FPictures.get(), &FClock,
                                      FClipboard.get(), FClipboardForms.get(), FPageSetup.get(), FProgress.get()};
    // Files from the setup take the place of the window's own FFileIo.
    FForm = std::make_unique<TVelaCellForm>(*FManager, services, FSetup.Files ? *FSetup.Files : FFileIo, BuiltProductInfo());
    if (FSetup.PrepareSheet) {
        TGdCustomGrid& first = FForm->SheetControl().Sheets(0);
        // This runs before OnChanged is set and before FBinder exists, so filling the sheet
        // triggers no Refresh.
        WithoutEditHistory(first, [&] { FSetup.PrepareSheet(first); });
    }
    resize(DefaultWidth, DefaultHeight);
    setAcceptDrops(true);
    HostWorkbook(FForm->SheetControl());
    // BuildBars makes FBinder, and Refresh returns early until then.
    BuildBars();
    BuildStatusBar();

    FForm->OnChanged = [this] { Refresh(); };
    FForm->OnWorkbookReplaced = [this](TVelaSheetControl& control) { HostWorkbook(control); };
    // Setting FCloseConfirmed lets closeEvent accept without calling CloseQuery a second time.
    FForm->OnCloseWindow = [this] {
        FCloseConfirmed = true;
        close();
    };
    FForm->OnOpenUrl = [](const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); };
    FForm->SetDialogViews(new TQtDialogViews(this));
    FGridPrinter = std::make_unique<TVelaGridPrinter>(*FPrinter, FClock, TGdLocale::ChineseSimplified());
    ApplyWindowPrinterSettings(FGridPrinter->Settings());
    FGridPrinter->ShowPreviewWindow = [this](TVelaGridPrinter& Printer) {
        RunQtPreview(Printer, FPrompts, FForm->SheetControl().Services(), this);
    };
    FGridPrinter->ExecutePageSetupDialog = [this](TGdCustomPageSetup& PageSetup) { return FPageSetup->RunPageSetup(PageSetup); };
    FGridPrinter->Progress = FProgress.get();
    FForm->SetGridPrinter(FGridPrinter.get());
    // What the sheets change without telling the controller (an edit typed into a cell) shows
    // whenever the application waits for input.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] { Refresh(); });
    // The filter sees the events of every object in the application, not only this window's; the
    // destructor removes it first.
    qApp->installEventFilter(this);
    // The first Refresh happens here, before the window is shown, so caption and bars are already
    // right when it appears.
    Refresh();
}

// The formula bar goes first (its edit reports focus changes to the controller), then the host
// widget with the sheets' and the strip's windows inside it, then the workbook itself.
TVelaMainWindow::~TVelaMainWindow()
{
    // Removing the filter first stops events from reaching a window that is partly torn down.
    qApp->removeEventFilter(this);
    // Clearing OnChanged stops controller changes made during teardown from calling back into
    // Refresh.
    FForm->OnChanged = nullptr;
    FBinder.reset(); // nothing refreshes from here on
    delete FFormulaToolbar;
    delete takeCentralWidget();
    FFormat.reset();
    // FForm goes after every widget that refers to it; FManager, declared earlier, is destroyed
    // after it.
    FForm.reset();
}

void TVelaMainWindow::BuildBars()
{
    // The binder comes first because Toolbar and Action forward to it and the format controls are
    // given it.
    FBinder = std::make_unique<TVelaActionBinder>(*FForm, *this);
    // The merge toolbar sits to the right of the common one; the format toolbar and the formula
    // bar each take a row of their own.
    addToolBar(Toolbar(MergeToolbar));
    addToolBarBreak();
    addToolBar(Toolbar(FormatToolbar));
    addToolBarBreak();
    FFormat = std::make_unique<TVelaFormatControls>(*FForm, FPrompts, *FBinder);
    // A drop-down is attached only if the binder has a button for the action on the common
    // toolbar; choosing the third entry, for example, calls UndoSteps(3).
    if (QToolButton* undo = FBinder->ToolButton(CommonToolbar, "actUndo"))
        AttachHistoryMenu(*undo, [this] { return FForm->UndoList(); }, [this](int steps) { FForm->UndoSteps(steps); });
    if (QToolButton* redo = FBinder->ToolButton(CommonToolbar, "actRedo"))
        AttachHistoryMenu(*redo, [this] { return FForm->RedoList(); }, [this](int steps) { FForm->RedoSteps(steps); });

    // Added after the second break, so the formula bar gets the last row.
    FFormulaToolbar = addToolBar(QStringLiteral("公式输入栏"));
    FFormulaToolbar->setMovable(false);
    FFormulaBar = new TVelaFormulaBar(*FForm, FFormulaToolbar);
    FFormulaBar->OnDone = [this] {
        // GridWidget goes through Grid, which throws EGdError when there is no active sheet, so
        // the IsWorkbookOpen check comes first.
        if (QWidget* grid = FForm->IsWorkbookOpen() ? GridWidget() : nullptr) grid->setFocus();
    };
    FFormulaToolbar->addWidget(FFormulaBar);
}

void TVelaMainWindow::BuildStatusBar()
{
    FProductLabel = new QLabel(QStringLiteral("  维图电子表格2010"), statusBar());
    statusBar()->addWidget(FProductLabel);
    auto* freeze = new QToolButton(statusBar());
    // Through its default action, the button follows that action's enabled and checked state.
    freeze->setDefaultAction(Action("actViewLock"));
    freeze->setAutoRaise(true);
    statusBar()->addPermanentWidget(freeze);
}

void TVelaMainWindow::HostWorkbook(TVelaSheetControl& Control)
{
    // The old widget is taken out before the new host is set and is deleted only afterwards, so
    // the central widget is never a deleted one.
    QWidget* old = takeCentralWidget();
    auto* host = new TGdQtControlHost(Control, this);
    setCentralWidget(host);
    delete old;
    // A child widget created while its window is already visible stays hidden until it is shown
    // explicitly.
    if (isVisible()) host->show();
}

TVelaSheetControl& TVelaMainWindow::Sheets() const { return FForm->SheetControl(); }

TGdCustomDataGrid& TVelaMainWindow::Grid() const
{
    TVelaGridSheet* sheet = Sheets().GetActiveSheet();
    if (sheet == nullptr) throw EGdError(u"no active sheet");
    return *sheet;
}

// Null when the active sheet's host is not a TGdQtControlHost.
QWidget* TVelaMainWindow::GridWidget() const { return dynamic_cast<TGdQtControlHost*>(Grid().Host()); }

QAction* TVelaMainWindow::Action(std::string_view Name) const { return FBinder->Action(Name); }

QToolBar* TVelaMainWindow::Toolbar(const QString& Name) const { return FBinder->Toolbar(Name); }

void TVelaMainWindow::Refresh()
{
    if (!FBinder) return; // still being built, or going
    // Qt shows the "[*]" placeholder as the modified marker only while setWindowModified(true) is
    // in effect.
    setWindowTitle(ToQString(FForm->Caption()) + QStringLiteral("[*]"));
    setWindowModified(FForm->IsModified());
    FBinder->Refresh();
    FFormat->Refresh();
    FFormulaBar->Refresh();
    Toolbar(CommonToolbar)->setVisible(FForm->CommonToolbarVisible());
    Toolbar(FormatToolbar)->setVisible(FForm->FormatToolbarVisible());
    Toolbar(MergeToolbar)->setVisible(FForm->MergeToolbarVisible());
    FFormulaToolbar->setVisible(FForm->FormulaBarVisible());
    statusBar()->setVisible(FForm->StatusBarVisible());
    // The sheets' host is hidden while no workbook is open.
    if (QWidget* sheets = centralWidget()) sheets->setVisible(FForm->IsWorkbookOpen());
}

void TVelaMainWindow::CenterOnScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    // frameGeometry includes the title bar, so the outer frame, not only the client area, is
    // centred.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TVelaMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent runs on every show, for instance after restoring from minimised; FShown makes the
    // controller's Show, with the command-line arguments, run only once.
    if (FShown) return;
    FShown = true;
    FForm->Show(FSetup.Arguments);
    if (FForm->IsWorkbookOpen()) GridWidget()->setFocus();
}

void TVelaMainWindow::closeEvent(QCloseEvent* event)
{
    // If CloseQuery declines, ignoring the event keeps the window open; the flag is cleared either
    // way, so the next close asks again.
    if (FCloseConfirmed || FForm->CloseQuery())
        event->accept();
    else
        event->ignore();
    FCloseConfirmed = false;
}

void TVelaMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting only drags that carry a local file means other drags show no drop cursor and never
    // reach dropEvent.
    if (event->mimeData() && !LocalFiles(*event->mimeData()).empty()) event->acceptProposedAction();
}

void TVelaMainWindow::dropEvent(QDropEvent* event)
{
    // The mime data may be null, in which case the list stays empty and the drop is ignored.
    const std::vector<std::string> names = event->mimeData() ? LocalFiles(*event->mimeData()) : std::vector<std::string>{};
    if (names.empty()) return;
    event->acceptProposedAction();
    FForm->DropFiles(names);
}

bool TVelaMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A key is about to be matched against the shortcuts: they act on the state of now.
    if (type == QEvent::ShortcutOverride) Refresh();
    // Escape on any sheet puts the format painter away, wherever its copy came from.
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && FForm->IsWorkbookOpen() &&
        watched == GridWidget())
        FForm->CancelStyleBrush();
    // Both press and release of the left button are watched, on any widget in the application.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // qobject_cast yields null for objects that are not widgets, such as toolkit windows, and
        // these are skipped.
        if (auto* widget = qobject_cast<QWidget*>(watched)) LeftButton(*widget, type == QEvent::MouseButtonRelease);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TVelaMainWindow::LeftButton(QWidget& Widget, bool Released)
{
    if (Released) {
        // std::exchange reads the flag and clears it, so EndSelect runs once for each press that
        // began on the sheet; a release after a press elsewhere does nothing.
        if (std::exchange(FSelectingOnSheet, false)) FForm->EndSelect();
        return;
    }
    // Only the sheet's own cells and headers select: a press on the tabs ends no selection. A
    // press the sheet leaves to its parents is still the sheet's.
    QWidget* sheet = FForm->IsWorkbookOpen() ? GridWidget() : nullptr;
    if (sheet && (&Widget == sheet || sheet->isAncestorOf(&Widget))) {
        FSelectingOnSheet = true;
        FForm->SetSelectingWithMouse(true);
    } else if (!sheet || !Widget.isAncestorOf(sheet)) {
        FSelectingOnSheet = false;
    }
}
