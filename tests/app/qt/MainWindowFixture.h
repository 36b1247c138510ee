/*
 * Gives each main-window test a window built on scripted prompts and fake workbook files, in a
 * temporary folder named after the test, along with helpers for edits, prompt records and the
 * formula bar. The folder is created in the constructor and removed in the destructor, after the
 * window has been destroyed. Window stays null until Start is called, so Start must come before
 * any helper that uses it.
 */
#pragma once

#include "app/qt/VelaMainWindow.h"

#include "app/VelaCellForm.h"
#include "app/qt/VelaFormatControls.h"
#include "app/qt/VelaFormulaBar.h"
#include "grid/GXGrid.h"
#include "platform/headless/ScriptedPrompts.h"
#include "platform/qt/QtFonts.h"
#include "support/FakeWorkbookFiles.h"
#include "support/VelaApplicationTest.h"
#include "workbook/VelaSheetControl.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>

// The main window on fake workbook files in a temporary folder, asking through scripted prompts.
class BoundWindow : public VelaApplicationTest {
protected:
    // Folder is a member initialised before this body runs, so its per-test path is ready here.
    BoundWindow() { std::filesystem::create_directories(Folder); }
    ~BoundWindow() override
    {
        // The window is destroyed first, so it is gone before its folder is removed.
        Window.reset();
        std::filesystem::remove_all(Folder);
    }

    TVelaMainWindow& Start(std::vector<std::string> Arguments = {})
    {
        // The window asks its questions through Prompts and reaches workbooks through Files, so
        // tests can script the one and inspect the other.
        Window = std::make_unique<TVelaMainWindow>(TVelaMainWindowSetup{std::move(Arguments), nullptr, &Prompts, &Files});
        Window->show();
        QApplication::processEvents();
        return *Window;
    }
    // Writes Text into a file in Folder, truncating any file already there, and returns the full
    // path.
    std::string File(const std::string& FileName, const std::string& Text = "saved")
    {
        const std::string path = Folder + "/" + FileName;
        std::ofstream(path) << Text;
        return path;
    }
    // Keeps only the prompt records of the given kind, in the order they were made.
    std::vector<WideString> Recorded(TScriptedPrompts::TKind Kind) const
    {
        std::vector<WideString> texts;
        for (const TScriptedPrompts::TRecord& record : Prompts.Records())
            if (record.Kind == Kind) texts.push_back(record.Text);
        return texts;
    }
    std::vector<WideString> Errors() const { return Recorded(TScriptedPrompts::TKind::Error); }
    std::vector<WideString> Questions() const { return Recorded(TScriptedPrompts::TKind::Question); }
    // An edit as the sheet makes it, then the window shows it.
    void Edit(int Col, int Row, std::u16string_view Text)
    {
        Window->Grid().EnterCellText(Col, Row, Text);
        Window->Refresh();
    }
    QLineEdit& FormulaEdit() const { return Window->FormulaBar().FormulaEdit(); }
    QLineEdit& NameBox() const { return *Window->FormulaBar().NameBox().lineEdit(); }
    // Clears the name box, types Text key by key, and commits it with Return.
    void EnterName(const QString& Text)
    {
        NameBox().clear();
        QTest::keyClicks(&NameBox(), Text);
        QTest::keyClick(&NameBox(), Qt::Key_Return);
    }
    // Separators are skipped, so the list holds only captions.
    static QStringList Texts(const QList<QAction*>& Actions)
    {
        QStringList texts;
        for (const QAction* action : Actions)
            if (!action->isSeparator()) texts << action->text();
        return texts;
    }

    // Adding the current test's name keeps one test's files out of another's folder.
    const std::string Folder = ::testing::TempDir() + "mainwindow-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    TScriptedPrompts Prompts;
    TFakeWorkbookFiles Files;
    std::unique_ptr<TVelaMainWindow> Window;
};

