#pragma once

#include "core/GdCellNames.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/TestGrid.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <stdexcept>
#include <string>
#include <vector>

// A workbook as the application makes it: a sheet control on a manager (shared with other test
// workbooks to reference across them), with scripted prompts. Cells are reached by sheet index
// and name ("B2").
class TTestWorkbook {
public:
    // Sheets named Sheet1..SheetN.
    explicit TTestWorkbook(TGdGlobalSheetManager& Manager, int Sheets = 0) : Control(Manager, {&Prompts, nullptr, &TestTextMetrics()})
    {
        for (int i = 0; i < Sheets; ++i) Control.AddSheet();
    }

    TVelaGridSheet& Sheet(int Index) { return Control.Sheets(Index); }
    static TGdCellName Position(std::u16string_view Name)
    {
        const std::optional<TGdCellName> cell = ParseCellName(Name);
        if (!cell) throw std::invalid_argument("not a cell name");
        return *cell;
    }
    TGdCell& At(int Sheet, std::u16string_view Name) { return this->Sheet(Sheet).Cells(Position(Name).Col, Position(Name).Row); }
    // As the user enters it, through the workbook's history.
    void Enter(int Sheet, std::u16string_view Name, std::u16string_view Text)
    {
        this->Sheet(Sheet).EnterCellText(Position(Name).Col, Position(Name).Row, Text);
    }
    WideString Text(int Sheet, std::u16string_view Name) { return At(Sheet, Name).GetText(); }
    WideString Formula(int Sheet, std::u16string_view Name) { return At(Sheet, Name).GetFormula(); }
    std::vector<WideString> Captions() const
    {
        std::vector<WideString> captions;
        for (int i = 0; i < Control.SheetCount(); ++i) captions.push_back(Control.Sheets(i).GetCaption());
        return captions;
    }
    std::vector<WideString> Errors() const
    {
        std::vector<WideString> errors;
        for (const TScriptedPrompts::TRecord& record : Prompts.Records())
            if (record.Kind == TScriptedPrompts::TKind::Error) errors.push_back(record.Text);
        return errors;
    }

    TScriptedPrompts Prompts;
    TVelaSheetControl Control;
};
