/*
 * Gives a tool button a drop-down of past steps, rebuilt from Descriptions each time it opens;
 * choosing the nth item calls Steps(n), so the third description runs Steps(3).
 */
#include "app/qt/VelaHistoryMenu.h"

#include "platform/qt/QtText.h"

#include <QMenu>
#include <QToolButton>

void AttachHistoryMenu(QToolButton& Button, std::function<std::vector<WideString>()> Descriptions,
                       std::function<void(int)> Steps)
{
    auto* menu = new QMenu(&Button);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, Descriptions = std::move(Descriptions), Steps] {
        menu->clear();
        int steps = 0;
        for (const WideString& description : Descriptions()) {
            ++steps;
            QObject::connect(menu->addAction(ToQString(description)), &QAction::triggered, menu, [Steps, steps] { Steps(steps); });
        }
    });
    // In MenuButtonPopup mode the button keeps its own click, and only its arrow opens the list.
    Button.setMenu(menu);
    Button.setPopupMode(QToolButton::MenuButtonPopup);
}
