/*
 * Drives the host's popup menu and child window through Qt. A fixture builds a menu with disabled,
 * checked, hidden, separator and submenu entries whose OnClick records its tag. WhileOpen
 * schedules timed steps before ShowPopupMenu runs, because the steps must act on the menu while
 * that call waits. The steps find the open menu as the active popup, pick entries by text with
 * Return, and a last timer closes any popup left open. The child-window test checks that hosted
 * content paints, sizes and maps in the parent's coordinates.
 */
#include "platform/qt/QtControlHost.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Fills its client area with one colour and notes its size after each resize.
class TColourControl final : public TGdControl {
public:
    explicit TColourControl(TColor colour) : FColour(colour) {}
    void Paint(TGdCanvas& canvas, const TRect&) override
    {
        canvas.SetBrush(TGdBrush::Solid(FColour));
        canvas.FillRect({0, 0, 2000, 2000});
    }
    // Records the client size the host reports at each resize, so the child test can see what the
    // content was told.
    void Resize() override { Sizes.push_back(Host()->ClientSize()); }
    std::vector<TSize> Sizes;

private:
    TColor FColour;
};

// The active popup widget is the menu or submenu currently open, or null when none is.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QAction* ActionOf(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

void Press(QMenu& menu, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&menu, &press);
}

// The user picks the entry with the text in the open menu, with the keyboard.
void Pick(const QString& text)
{
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QAction* action = ActionOf(*menu, text);
    ASSERT_NE(action, nullptr);
    // Making the action active and pressing Return picks it the way a keyboard user would.
    menu->setActiveAction(action);
    Press(*menu, Qt::Key_Return);
}

// Runs Steps one after the other once the menu is open; whatever happens, no menu stays open
// for long (a failed step must not leave the test waiting for a menu).
void WhileOpen(std::vector<std::function<void()>> steps)
{
    int delay = 0;
    // Steps fire at 50, 100, 150 ms and so on, and the closer fires 2000 ms after the last step.
    for (std::function<void()>& step : steps) QTimer::singleShot(delay += 50, qApp, std::move(step));
    QTimer::singleShot(delay + 2000, qApp, [] {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
}

// The host is declared after the control it wraps, so it is destroyed before the control.
struct TQtMenuFixture {
    TColourControl Control{clGreen};
    TGdQtControlHost Host{Control};
    TGdPopupMenu Menu;
    std::vector<int> Clicked; // tags of the entries that ran
    bool OpenWhenClicked = true;

    TQtMenuFixture()
    {
        Host.resize(300, 200);
        Host.show();
        TGdMenuItem& items = Menu.Items();
        Clickable(items.Add(u"剪切(&T)"), 1).Enabled = false;
        Clickable(items.Add(u"复制(&C)"), 2).Checked = true;
        Clickable(items.Add(u"隐藏"), 3).Visible = false;
        items.Add(u"-");
        TGdMenuItem& columns = items.Add(u"显示列");
        columns.Add(u"dump");
        // The submenu starts with a placeholder entry. Before it opens, the handler clears it and
        // adds two columns tagged 11 and 12.
        columns.OnBeforeOpen = [this](TGdMenuItem& item) {
            item.Clear();
            Clickable(item.Add(u"第1列"), 11);
            Clickable(item.Add(u"第2列"), 12).Checked = true;
        };
    }
    TGdMenuItem& Clickable(TGdMenuItem& item, int tag)
    {
        item.Tag = tag;
        item.OnClick = [this](TGdMenuItem& clicked) {
            Clicked.push_back(clicked.Tag);
            // Records whether a menu was still open while the entry ran; the first test expects
            // none, so entries run only after the menu closed.
            OpenWhenClicked = OpenMenu() != nullptr;
        };
        return item;
    }
};

TEST(QtPopupMenu, ShowsTheModelAndRunsThePickedEntryAfterItClosed)
{
    TQtMenuFixture f;
    QStringList texts;
    std::vector<bool> enabled;
    std::vector<bool> checked;
    WhileOpen({[&] {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled.push_back(action->isEnabled());
            checked.push_back(action->isChecked());
        }
        Pick(QStringLiteral("复制(&C)"));
    }});
    // Returns only after the menu has closed, so the expectations below can read what the timed
    // step gathered.
    f.Host.ShowPopupMenu(f.Menu, f.Host.ClientToScreen({20, 30}));
    // The hidden entry gets no action, and the separator is listed as -.
    EXPECT_EQ(texts, (QStringList{"剪切(&T)", "复制(&C)", "-", "显示列"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(checked, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(f.Clicked, (std::vector<int>{2}));
    EXPECT_FALSE(f.OpenWhenClicked);
}

TEST(QtPopupMenu, ASubmenuIsBuiltWhenItOpens)
{
    TQtMenuFixture f;
    QStringList columnTexts;
    WhileOpen({[] {
                   QMenu* menu = OpenMenu();
                   ASSERT_NE(menu, nullptr);
                   menu->setActiveAction(ActionOf(*menu, QStringLiteral("显示列")));
                   // Right opens the highlighted submenu, which becomes the active popup for the
                   // next step.
                   Press(*menu, Qt::Key_Right);
               },
               [&] {
                   QMenu* submenu = OpenMenu();
                   ASSERT_NE(submenu, nullptr);
                   for (QAction* action : submenu->actions()) columnTexts << action->text();
                   Pick(QStringLiteral("第2列"));
               }});
    f.Host.ShowPopupMenu(f.Menu, f.Host.ClientToScreen({20, 30}));
    EXPECT_EQ(columnTexts, (QStringList{"第1列", "第2列"}));
    EXPECT_EQ(f.Clicked, (std::vector<int>{12}));
}

TEST(QtPopupMenu, ADismissedMenuRunsNothing)
{
    TQtMenuFixture f;
    WhileOpen({[] {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // Escape closes the menu without a pick, so no OnClick runs and no popup stays open.
        Press(*menu, Qt::Key_Escape);
    }});
    f.Host.ShowPopupMenu(f.Menu, f.Host.ClientToScreen({20, 30}));
    EXPECT_TRUE(f.Clicked.empty());
    EXPECT_EQ(OpenMenu(), nullptr);
}

TEST(QtChildWindow, ShowsItsContentInsideTheParent)
{
    TColourControl grid(clGreen);
    TGdQtControlHost host(grid);
    host.resize(300, 200);
    host.show();
    TColourControl footer(clRed);
    // The content's host is a plain child widget of the parent and stays hidden until SetVisible.
    std::unique_ptr<IGdChildWindow> child = host.CreateChildWindow(footer);
    auto* footerHost = dynamic_cast<TGdQtControlHost*>(footer.Host());
    ASSERT_NE(footerHost, nullptr);
    EXPECT_EQ(&child->Content(), &footer);
    EXPECT_EQ(footerHost->parentWidget(), &host);
    EXPECT_FALSE(footerHost->isWindow());
    EXPECT_FALSE(child->IsVisible());

    // Bounds 0,160 to 300,200 give a 300 by 40 client, which Resize also reports. Its origin maps
    // to the parent's client point 0,160.
    child->SetBounds({0, 160, 300, 200});
    child->SetVisible(true);
    EXPECT_TRUE(child->IsVisible());
    EXPECT_EQ(child->GetBounds(), (TRect{0, 160, 300, 200}));
    EXPECT_EQ(footerHost->ClientSize(), (TSize{300, 40}));
    ASSERT_FALSE(footer.Sizes.empty());
    EXPECT_EQ(footer.Sizes.back(), (TSize{300, 40}));
    EXPECT_EQ(footerHost->ClientToScreen({0, 0}), host.ClientToScreen({0, 160}));

    const QImage shot = host.grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 159), QColor(0, 128, 0)); // the parent's control, just above the child
    // Row 160, the child's first row, is red from the child's content, and so is the far corner.
    EXPECT_EQ(shot.pixelColor(150, 160), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(299, 199), QColor(255, 0, 0));

    // Destroying the child window leaves its content without a host.
    child.reset();
    EXPECT_EQ(footer.Host(), nullptr);
}

} // namespace
