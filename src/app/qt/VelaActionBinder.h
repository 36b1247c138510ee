#pragma once

#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;
struct TVelaAction;
class TVelaCellForm;

// The main window's menus and toolbars, built from the controller's action table and layout: one
// QAction per action (with its shortcut, its hint as the status tip, checkable when the action
// has a checked rule), plus one per place that shows the action under another caption. A click
// runs the action through the controller; Refresh copies every action's enabled, checked and
// visible state. The grid's context menu is the controller's own model.
class TVelaActionBinder {
public:
    TVelaActionBinder(TVelaCellForm& Form, QMainWindow& Window);

    // The action's QAction (the one carrying its shortcut); nil for an unknown name.
    QAction* Action(std::string_view Name) const;
    QToolBar* Toolbar(const QString& Name) const;
    // The button a toolbar shows for an action's QAction, for the window to give it a menu.
    QToolButton* ToolButton(const QString& ToolbarName, std::string_view ActionName) const;
    const std::map<QString, QToolBar*>& Toolbars() const { return FToolbars; }
    void Refresh();

private:
    QAction* Primary(const TVelaAction& Action);
    // The QAction a place shows: the primary one, or one of its own when the caption differs.
    QAction* ForPlace(const TVelaAction& Action, const QString& Caption);
    QAction* Bind(const TVelaAction& Action, const QString& Caption);
    QMenu* MenuAt(const QStringList& Folders);
    QToolBar* ToolbarAt(const QString& Name);
    // A drop-down button inside a toolbar holding the actions of a folder of it ("求和").
    QMenu* ToolbarFolder(QToolBar& Toolbar, const QStringList& Folders);

    TVelaCellForm& FForm;
    QMainWindow& FWindow;
    std::map<std::string, QAction*, std::less<>> FPrimary;
    std::vector<std::pair<QAction*, const TVelaAction*>> FBound;
    std::map<QString, QMenu*> FMenus; // by their folder path
    std::map<QString, QToolBar*> FToolbars;
};
