#include "platform/qt/QtPopupMenu.h"

#include "platform/qt/QtText.h"

#include <QAction>
#include <QMenu>

namespace {

// Builds Qt menus from the model and notes the item whose action the user triggered.
class TMenuBuilder {
public:
    void Fill(QMenu& menu, TGdMenuItem& level)
    {
        menu.clear();
        // Submenus of an earlier build are gone from the menu; their items may be gone too.
        for (QMenu* old : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete old;
        for (int i = 0; i < level.Count(); ++i) {
            TGdMenuItem& item = level.Items(i);
            if (!item.Visible) continue;
            if (item.IsSeparator())
                menu.addSeparator();
            else if (item.HasSubmenu())
                AddSubmenu(menu, item);
            else
                AddAction(menu, item);
        }
    }
    TGdMenuItem* Chosen() const { return FChosen; }

private:
    void AddSubmenu(QMenu& menu, TGdMenuItem& item)
    {
        auto* submenu = new QMenu(ToQString(item.Caption), &menu);
        submenu->setEnabled(item.Enabled);
        menu.addMenu(submenu);
        QObject::connect(submenu, &QMenu::aboutToShow, submenu, [this, submenu, &item] {
            item.BeforeOpen();
            Fill(*submenu, item);
        });
    }

    void AddAction(QMenu& menu, TGdMenuItem& item)
    {
        QAction* action = menu.addAction(ToQString(item.Caption));
        action->setEnabled(item.Enabled);
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
        QObject::connect(action, &QAction::triggered, action, [this, &item] { FChosen = &item; });
    }

    TGdMenuItem* FChosen = nullptr;
};

} // namespace

TGdMenuItem* ExecPopupMenu(TGdPopupMenu& menu, QWidget* parent, QPoint screenPoint)
{
    TMenuBuilder builder; // outlives the menus whose signals reach it
    QMenu shown(parent);
    builder.Fill(shown, menu.Items());
    shown.exec(screenPoint);
    return builder.Chosen();
}
