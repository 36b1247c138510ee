/*
 * Turns the cell form's actions and layout into Qt actions, menus and tool bars on the main
 * window. Each action first gets one primary QAction, held by the window so its shortcut works;
 * each layout entry then places an action by a backslash path, reusing the primary when the
 * captions match and binding a new QAction otherwise. Triggering any bound QAction runs the form's
 * action by name, and Refresh then sets every bound QAction's enabled, visible and checked state
 * from the form's action.
 */
#include "app/qt/VelaActionBinder.h"

#include "app/VelaCellForm.h"
#include "app/qt/VelaActionIcons.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

const QChar PathSeparator = QLatin1Char('\\');

} // namespace

TVelaActionBinder::TVelaActionBinder(TVelaCellForm& Form, QMainWindow& Window) : FForm(Form), FWindow(Window)
{
    for (const TVelaAction& action : FForm.Actions()) Primary(action);
    for (const TVelaCellForm::TLayoutEntry& entry : FForm.Layout()) {
        // The path's last piece is the caption and the rest are folders: "A\B\C" gives menu A,
        // submenu B and caption C.
        QStringList folders = ToQString(entry.Place.Path).split(PathSeparator);
        const QString caption = folders.takeLast();
        // An entry with no action name stands for a separator.
        const TVelaAction* action = entry.Action.empty() ? nullptr : FForm.Action(entry.Action);
        switch (entry.Place.Kind) {
        case TVelaActionPlace::pkMenu: {
            QMenu* menu = MenuAt(folders);
            if (action)
                menu->addAction(ForPlace(*action, caption));
            else
                menu->addSeparator();
            break;
        }
        case TVelaActionPlace::pkToolbar: {
            // The first folder names the tool bar; deeper folders put the entry in a drop-down
            // menu on a tool button, where separator entries are dropped.
            QToolBar* toolbar = ToolbarAt(folders.front());
            if (folders.size() > 1) {
                QMenu* folder = ToolbarFolder(*toolbar, folders);
                if (action) folder->addAction(ForPlace(*action, caption));
            } else if (action) {
                toolbar->addAction(ForPlace(*action, caption));
            } else {
                toolbar->addSeparator();
            }
            break;
        }
        case TVelaActionPlace::pkContextMenu: break; // the sheets show the controller's menu model
        }
    }
    Refresh();
}

QAction* TVelaActionBinder::Bind(const TVelaAction& Action, const QString& Caption)
{
    // The window owns every QAction; it is checkable only when the action has a Checked test.
    auto* qaction = new QAction(ActionIcon(Action.Name), Caption, &FWindow);
    qaction->setStatusTip(ToQString(Action.Hint.empty() ? Action.Caption : Action.Hint));
    qaction->setCheckable(static_cast<bool>(Action.Checked));
    // The action is run by name, and everything is refreshed after each run since one action may
    // change the state of others.
    QObject::connect(qaction, &QAction::triggered, &FWindow, [this, name = Action.Name] {
        FForm.Run(name);
        Refresh();
    });
    // Refresh reads each TVelaAction through the pointer kept here.
    FBound.emplace_back(qaction, &Action);
    return qaction;
}

QAction* TVelaActionBinder::Primary(const TVelaAction& Action)
{
    QAction* qaction = Bind(Action, ToQString(Action.Caption));
    // Only the primary QAction gets the shortcut, so a placed copy with another caption does not
    // register it a second time.
    if (!Action.Shortcut.empty()) qaction->setShortcut(QKeySequence(QString::fromStdString(Action.Shortcut)));
    // The window holds every action, so that its shortcut works whichever bar shows it.
    FWindow.addAction(qaction);
    FPrimary.emplace(Action.Name, qaction);
    return qaction;
}

QAction* TVelaActionBinder::ForPlace(const TVelaAction& Action, const QString& Caption)
{
    QAction* primary = this->Action(Action.Name);
    // An entry with the primary's caption shares its QAction; another caption gets its own QAction
    // bound to the same name.
    return Caption == primary->text() ? primary : Bind(Action, Caption);
}

QAction* TVelaActionBinder::Action(std::string_view Name) const
{
    const auto found = FPrimary.find(Name);
    return found == FPrimary.end() ? nullptr : found->second;
}

QToolBar* TVelaActionBinder::Toolbar(const QString& Name) const
{
    const auto found = FToolbars.find(Name);
    return found == FToolbars.end() ? nullptr : found->second;
}

QToolButton* TVelaActionBinder::ToolButton(const QString& ToolbarName, std::string_view ActionName) const
{
    QToolBar* toolbar = Toolbar(ToolbarName);
    QAction* action = Action(ActionName);
    // Null when the tool bar or the action is unknown, or when the action has no button on that
    // tool bar.
    return toolbar && action ? qobject_cast<QToolButton*>(toolbar->widgetForAction(action)) : nullptr;
}

// Keys start with the separator and grow one folder at a time, so ["A","B"] looks up "\A" and then
// "\A\B", making each missing menu under its parent; an empty list returns null.
QMenu* TVelaActionBinder::MenuAt(const QStringList& Folders)
{
    QString path;
    QMenu* parent = nullptr;
    for (const QString& folder : Folders) {
        path += PathSeparator + folder;
        QMenu*& menu = FMenus[path];
        if (!menu) menu = parent ? parent->addMenu(folder) : FWindow.menuBar()->addMenu(folder);
        parent = menu;
    }
    return parent;
}

QToolBar* TVelaActionBinder::ToolbarAt(const QString& Name)
{
    QToolBar*& toolbar = FToolbars[Name];
    if (!toolbar) {
        toolbar = FWindow.addToolBar(Name);
        toolbar->setObjectName(Name);
        // Buttons show their image, or their caption when they have none.
        toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return toolbar;
}

QMenu* TVelaActionBinder::ToolbarFolder(QToolBar& Toolbar, const QStringList& Folders)
{
    // Tool bar folder keys are joined without a leading separator, so they never clash with menu
    // keys, which always start with one.
    QMenu*& menu = FMenus[Folders.join(PathSeparator)];
    if (!menu) {
        menu = new QMenu(Folders.back(), &FWindow);
        auto* button = new QToolButton(&Toolbar);
        button->setText(Folders.back());
        button->setMenu(menu);
        // A click opens the folder's menu at once.
        button->setPopupMode(QToolButton::InstantPopup);
        Toolbar.addWidget(button);
    }
    return menu;
}

void TVelaActionBinder::Refresh()
{
    for (const auto& [qaction, action] : FBound) {
        qaction->setEnabled(action->IsEnabled());
        qaction->setVisible(action->IsVisible());
        // The checked state is only set on checkable actions.
        if (qaction->isCheckable()) qaction->setChecked(action->IsChecked());
    }
}
