/*
 * Constructs the dialog with one tab per controller page and runs the cycle that all tabs share.
 * Showing a tab activates it in the controller and refreshes it. A user change goes to the
 * controller through UserChange, and then the tab is refreshed. FUpdate brackets every refresh, so
 * widget signals fired while filling are dropped. The file also owns the shared colour pop-up and
 * the accept path, which sends the user back to a page the controller refused.
 */
#include "app/qt/GridStyleDialog.h"

#include "app/GdGridStyleDialog.h"
#include "app/qt/DialogButtons.h"
#include "cells/VelaDataGrid.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TQtGridStyleDialog::TQtGridStyleDialog(TGdGridStyleDialog& Dialog, QWidget* Parent)
    : QDialog(Parent), FDialog(Dialog), FPrompts(Dialog.Prompts())
{
    setWindowTitle(QStringLiteral("单元格"));
    // One pop-up panel around FPopupBox serves both font and border colours; FColorTarget, set
    // when it opens, says where a chosen colour goes.
    FColorPopup = std::make_unique<TGdPopupPanel>(FPopupBox, TSize{TGdColorBox::DefaultWidth, TGdColorBox::DefaultHeight});
    FPopupBox.OnClick = [this](TGdColorBox&) { ColorChosen(); };

    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("pgcGridFormat"));
    for (int page = 0; page < FDialog.PageCount(); ++page)
        FPages->addTab(BuildPage(page), ToQString(StylePageCaptions[static_cast<std::size_t>(page)]));

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(buttons);

    // The tab is set and shown once before currentChanged is connected, so the signals from addTab
    // and setCurrentIndex do not refresh the starting page a second time.
    FPages->setCurrentIndex(FDialog.ActivePage());
    PageShown(FDialog.ActivePage());
    connect(FPages, &QTabWidget::currentChanged, this, [this](int index) { PageShown(index); });
}

TQtGridStyleDialog::~TQtGridStyleDialog()
{
    // The hosts and the pop-up use controls this object owns: they go first.
    FColorPopup.reset();
    // Members are destroyed after this body, but Qt child widgets only in the QDialog destructor
    // that runs later; deleting the hosts here keeps them from outliving the member controls they
    // draw.
    for (TGdQtControlHost* host : findChildren<TGdQtControlHost*>()) delete host;
}

QWidget* TQtGridStyleDialog::BuildPage(int Page)
{
    // Any index without its own case, spOther included, gets the other page.
    switch (Page) {
    case spNumber: return BuildNumberPage();
    case spAlignment: return BuildAlignmentPage();
    case spFont: return BuildFontPage();
    case spBorder: return BuildBorderPage();
    case spFill: return BuildFillPage();
    case spCellType: return BuildCellTypePage();
    case spProtection: return BuildProtectionPage();
    default: return BuildOtherPage();
    }
}

void TQtGridStyleDialog::PageShown(int Index)
{
    // A colour pop-up left open from another tab is closed first.
    FColorPopup->ClosePopup();
    // Activation comes before Refresh so the controller's page state is ready when it is read;
    // UserChange checks IsLoaded for the same page.
    FDialog.ActivatePage(Index);
    Refresh(Index);
}

void TQtGridStyleDialog::Refresh(int Page)
{
    FUpdate.BeginUpdate();
    switch (Page) {
    case spNumber: RefreshNumberPage(); break;
    case spAlignment: RefreshAlignmentPage(); break;
    case spFont: RefreshFontPage(); break;
    case spBorder: RefreshBorderPage(); break;
    case spFill: RefreshFillPage(); break;
    case spCellType: RefreshCellTypePage(); break;
    case spProtection: RefreshProtectionPage(); break;
    case spOther: RefreshOtherPage(); break;
    default: break;
    }
    FUpdate.EndUpdate();
}

void TQtGridStyleDialog::UserChange(int Page, const std::function<void()>& Change)
{
    // Signals fired during a refresh, and changes for pages the controller has not loaded, are
    // dropped.
    if (FUpdate.IsUpdating() || !FDialog.IsLoaded(Page)) return;
    Change();
    // The page is redrawn from the controller, so the widgets show its state rather than only what
    // the user entered.
    Refresh(Page);
}

void TQtGridStyleDialog::accept()
{
    FColorPopup->ClosePopup();
    // Ok decides. On refusal, ErrorPage gives the page to show, or a negative value for none, and
    // the dialog stays open either way.
    if (FDialog.Ok()) {
        QDialog::accept();
        return;
    }
    if (FDialog.ErrorPage() < 0) return;
    // Switching tabs emits currentChanged, which runs PageShown for that page.
    FPages->setCurrentIndex(FDialog.ErrorPage());
    // The number page focuses the custom format edit and the font page the size edit. Any other
    // page uses the first slot of FOtherEdits, which is skipped when it is not a line edit.
    QLineEdit* field = FDialog.ErrorPage() == spNumber ? FCustomEdit
                       : FDialog.ErrorPage() == spFont ? FFontSize
                                                       : qobject_cast<QLineEdit*>(FOtherEdits[0]);
    if (!field) return;
    field->setFocus();
    field->selectAll();
}

void TQtGridStyleDialog::OpenColorPopup(QWidget& Combo, TColorTarget Target, TColor Current)
{
    FColorTarget = Target;
    // The current colour is selected inside an update bracket, so anything it triggers that
    // reaches UserChange is dropped.
    FUpdate.BeginUpdate();
    FPopupBox.SelectColor(Current);
    FUpdate.EndUpdate();
    const QPoint origin = Combo.mapToGlobal(QPoint(0, 0));
    // The combo's rectangle in screen coordinates, as left, top, right, bottom.
    const TRect anchor{origin.x(), origin.y(), origin.x() + Combo.width(), origin.y() + Combo.height()};
    FColorPopup->Popup(*FPreviewHost, anchor, TGdPopupAlignment::paLeft);
}

void TQtGridStyleDialog::ColorChosen()
{
    // The colour is read before the pop-up closes.
    const TColor color = FPopupBox.SelectedColor();
    FColorPopup->ClosePopup();
    if (FColorTarget == TColorTarget::Font)
        UserChange(spFont, [&] { FDialog.Font.ChooseColor(color); });
    else
        UserChange(spBorder, [&] { FDialog.ChooseBorderColor(color); });
}
