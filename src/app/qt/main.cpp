#include "app/VelaDemoCells.h"
#include "app/qt/AppTitle.h"
#include "app/qt/DemoSurface.h"
#include "app/qt/VelaMainWindow.h"
#include "app/qt/VelaProgress.h"
#include "platform/qt/QtControlHost.h"
#include "workbook/GdTreeDemo.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <cstdio>
#include <utility>
#include <cstdlib>

namespace {

// Qt aborts when it finds no display; say plainly what to do instead.
bool DisplayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fputs("vela: no display available; run it on a desktop, or headless with: xvfb-run -a ./run.sh [file]\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ApplicationTitle());

    const QStringList arguments = QApplication::arguments();
    // Hidden developer option: a window showing what the drawing surface draws.
    if (arguments.contains(QStringLiteral("--demo-surface"))) {
        TDemoSurfaceControl demo;
        TGdQtControlHost host(demo);
        host.setWindowTitle(QStringLiteral("绘图演示"));
        host.resize(TDemoSurfaceControl::Width, TDemoSurfaceControl::Height);
        host.show();
        return QApplication::exec();
    }
    // Hidden developer option: a tree grid with a sample outline.
    if (arguments.contains(QStringLiteral("--demo-tree"))) {
        // Long tree work (sorting, loading) shows its bar and the busy cursor in the status bar.
        QMainWindow window;
        TVelaProgress progress(*window.statusBar());
        TGdTreeDemo demo(nullptr, &progress);
        window.setCentralWidget(new TGdQtControlHost(demo.Grid()));
        window.setWindowTitle(QStringLiteral("树形表格演示"));
        window.resize(TGdTreeDemo::Width, TGdTreeDemo::Height);
        window.show();
        const int result = QApplication::exec();
        delete window.takeCentralWidget(); // the host goes before the grid it shows
        return result;
    }
    // Hidden developer option: the sheet with a row of each standard cell type.
    const QString demoCells = QStringLiteral("--demo-cells");
    TVelaMainWindowSetup setup;
    for (const QString& argument : arguments.mid(1))
        if (argument != demoCells) setup.Arguments.push_back(argument.toStdString());
    if (arguments.contains(demoCells)) setup.PrepareSheet = &FillDemoCells;

    TVelaMainWindow window(std::move(setup));
    window.CenterOnScreen();
    window.show();
    return QApplication::exec();
}
