/*
 * Gives each test a main-window controller wired to scripted prompts, an in-memory clipboard and
 * fake workbook files, plus a folder on disk that the constructor creates and the destructor
 * deletes. Helpers turn names such as "B2" into a column and row through ParseCellName, so tests
 * can type and read cells by name on whichever sheet the controller shows. Prompts records every
 * error, message and question in the order it was shown, and Recorded keeps only the records of
 * one kind.
 */
#pragma once

#include "app/VelaCellForm.h"
#include "core/GdCellNames.h"
#include "io/VlClipboardForms.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/FakeWorkbookFiles.h"
#include "support/TestGrid.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The main window's controller on fake files in a temporary folder, with scripted prompts and a
// clipboard in memory.
class CellFormTest : public ::testing::Test {
protected:
    CellFormTest()
    {
        // The folder must exist before File writes into it. Its name carries the current test's
        // name, so tests never share files.
        std::filesystem::create_directories(Folder);
        // Counts close requests, so a test can tell whether a command closed the window.
        Form.OnCloseWindow = [this] { ++WindowClosed; };
    }
    ~CellFormTest() override { std::filesystem::remove_all(Folder); }

    // A file in the folder holding Text.
    std::string File(const std::string& Name, const std::string& Text = "saved")
    {
        const std::string path = Folder + "/" + Name;
        // The temporary stream flushes and closes at the end of this statement, so the file is
        // complete when the path is returned.
        std::ofstream(path) << Text;
        return path;
    }
    TVelaGridSheet& Sheet() { return *Form.CurrentSheet(); }
    // The parse result is dereferenced unchecked, so Name must be a valid single cell name.
    static TGdCellName At(std::u16string_view Name) { return *ParseCellName(Name); }
    TGdCell& Cell(std::u16string_view Name) { return Sheet().Cells(At(Name).Col, At(Name).Row); }
    // As the user types it into the cell.
    void Enter(std::u16string_view Name, std::u16string_view Text) { Sheet().EnterCellText(At(Name).Col, At(Name).Row, Text); }
    WideString Text(std::u16string_view Name) { return Cell(Name).GetText(); }
    // Selects the ranges one after the other as Ctrl and the mouse do ("A1:B2" or "C3").
    void Select(const std::vector<std::u16string>& Ranges)
    {
        TGdGridSelection& selection = Sheet().GetSelection();
        selection.ClearRanges();
        for (std::size_t i = 0; i < Ranges.size(); ++i) {
            std::optional<TGdRangeName> range = ParseRangeName(Ranges[i]);
            // A lone cell such as "C3" does not parse as a range, so it becomes a range of one
            // cell.
            if (!range) range = TGdRangeName{At(Ranges[i]), At(Ranges[i])};
            // Keeps the range selected so far before SelectRange replaces it. Every earlier range
            // stays in the selection, and the last range given becomes the active one.
            if (i > 0) selection.AddRange(selection.GetInclusiveRect());
            selection.SelectRange(range->First.Col, range->First.Row, range->Last.Col, range->Last.Row);
        }
    }
    std::vector<WideString> Recorded(TScriptedPrompts::TKind Kind) const
    {
        std::vector<WideString> texts;
        for (const TScriptedPrompts::TRecord& record : Prompts.Records())
            if (record.Kind == Kind) texts.push_back(record.Text);
        return texts;
    }
    std::vector<WideString> Errors() const { return Recorded(TScriptedPrompts::TKind::Error); }
    std::vector<WideString> Messages() const { return Recorded(TScriptedPrompts::TKind::Message); }
    std::vector<WideString> Questions() const { return Recorded(TScriptedPrompts::TKind::Question); }

    // Members are initialised in declaration order, so Folder is set before the constructor body
    // creates it.
    const std::string Folder = ::testing::TempDir() + "cellform-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    TGdGlobalSheetManager Manager;
    TScriptedPrompts Prompts;
    TFakeWorkbookFiles Files;
    TGdMemoryClipboard Clipboard;
    TVlGridClipboardForms ClipboardForms{TestTextMetrics()};
    // Declared after every service it takes, so those services are built before it and destroyed
    // after it.
    TVelaCellForm Form{Manager,
                       {&Prompts, nullptr, &TestTextMetrics(), nullptr, nullptr, &Clipboard, &ClipboardForms},
                       Files,
                       {u"1.0", "", "mailto:help@example.com", ""}};
    int WindowClosed = 0;
};
