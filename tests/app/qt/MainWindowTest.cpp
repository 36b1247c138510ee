#include "app/qt/VelaMainWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(MainWindow, OpensWithTitleAndSizeCentredAndCloses)
{
    int argc = 1;
    char name[] = "vela";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    auto window = std::make_unique<TVelaMainWindow>();
    window->CenterOnScreen();
    window->show();
    QApplication::processEvents();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("维图电子表格"));
    EXPECT_EQ(window->size(), QSize(927, 572));
    const QPoint centre = window->frameGeometry().center();
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 8); // within the platform's frame rounding

    window->close();
    window.reset();
    QApplication::processEvents();
}
