#include "app/qt/VelaMainWindow.h"
#include "app/qt/VelaProgress.h"

#include "grid/GXGrid.h"
#include "support/VelaApplicationTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using ProgressBar = VelaApplicationTest;

namespace {

using TClock = std::chrono::steady_clock;

// Work of Steps units of about a millisecond each, reported as the engine reports; whether the
// status bar's panel was seen during it.
bool RunWork(TVelaProgress& Progress, int Steps)
{
    bool seen = false;
    TGdProgressScope scope(&Progress, u"正在排序", Steps);
    for (int i = 0; i < Steps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        scope.Step();
        seen = seen || Progress.Panel().isVisible();
    }
    return seen;
}

} // namespace

TEST_F(ProgressBar, QuickWorkShowsNothing)
{
    TVelaMainWindow window;
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(RunWork(window.Progress(), 50));
    EXPECT_FALSE(window.Progress().Panel().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Long work shows the bar with the busy cursor; keys other than Escape reach nothing meanwhile;
// Escape stops the work within 100 ms, and the bar and cursor go.
TEST_F(ProgressBar, LongWorkShowsTheBarAndEscapeStopsIt)
{
    TVelaMainWindow window;
    window.show();
    QApplication::processEvents();
    QWidget* grid = window.GridWidget();
    TClock::time_point escaped{};
    QTimer::singleShot(700, grid, [grid] {
        QApplication::postEvent(grid, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    });
    QTimer::singleShot(900, grid, [grid, &escaped] {
        escaped = TClock::now();
        QApplication::postEvent(grid, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    bool seen = false;
    bool cursorBusy = false;
    TClock::time_point stopped{};
    try {
        TGdProgressScope scope(&window.Progress(), u"正在保存", 10000);
        for (int i = 0; i < 10000; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scope.Step();
            seen = seen || window.Progress().Panel().isVisible();
            cursorBusy = cursorBusy || QApplication::overrideCursor() != nullptr;
        }
        ADD_FAILURE() << "Escape did not stop the work";
    } catch (const EGdCancelled&) {
        stopped = TClock::now();
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(cursorBusy);
    ASSERT_NE(escaped, TClock::time_point{});
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(stopped - escaped).count(), 100);
    EXPECT_FALSE(window.Progress().Panel().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(window.Grid().IsEditing()); // the "x" typed meanwhile started no edit
}

TEST_F(ProgressBar, StopButtonStopsTheWork)
{
    TVelaMainWindow window;
    window.show();
    QApplication::processEvents();
    QTimer::singleShot(700, &window, [&window] { window.Progress().StopButton().click(); });
    EXPECT_THROW(RunWork(window.Progress(), 5000), EGdCancelled);
    EXPECT_FALSE(window.Progress().Panel().isVisible());
}
