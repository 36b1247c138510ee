#pragma once

#include "app/FindScope.h"
#include "platform/WideString.h"

#include <optional>
#include <vector>

class IGdPrompts;
class TFindTextMatch;
class TVelaSheetControl;

// The find and replace dialog ("查找替换") without its widgets: the view copies its controls into
// the public fields before each click and reads the histories and the replace row's visibility
// back. Between clicks it holds the workbook only, never a sheet or a cell, so sheets and cells
// may come and go while it stays open.
class TFindReplaceDlg {
public:
    explicit TFindReplaceDlg(IGdPrompts& Prompts) : FPrompts(Prompts) {}

    // The controls.
    WideString FindText;     // 查找
    WideString ReplaceText;  // 替换
    bool Backwards = false;  // 向上 (else 向下)
    bool ByColumns = false;  // 按列 (else 按行)
    TFindScope Scope = TFindScope::fsPage; // 整页, 当前选中范围, 整表
    bool CaseSensitive = false; // 大小写敏感
    bool WholeCell = false;     // 整单元格匹配
    bool InFormula = false;     // 在单元公式中查找
    bool OnlyNumbers = false;   // 只匹配数值单元: kept, no effect

    // Search and replacement texts used before, the latest first.
    const std::vector<WideString>& FindHistory() const { return FFindHistory; }
    const std::vector<WideString>& ReplaceHistory() const { return FReplaceHistory; }

    // True hides the replace row (查找); false shows it (替换).
    void SetFindOnly(bool FindOnly) { FFindOnly = FindOnly; }
    bool IsFindOnly() const { return FFindOnly; }
    // Remembers the workbook, or refuses with "没有工作表,请检查！" when there is none or it has
    // no active sheet.
    bool AttachSheetControl(TVelaSheetControl* Control);
    // The window shows another workbook, or none (nil): the dialog follows it without a word.
    void FollowSheetControl(TVelaSheetControl* Control) { FControl = Control; }

    // The buttons. Each first adds the texts to the histories.
    // 查找下一个: the next match becomes the current cell (and the selection, unless the scope is
    // the selection), its sheet active; none moves nothing.
    void FindNext();
    // 替换: the current cell, when it matches, has its occurrences replaced (a text cell keeps
    // holding text, whatever its new text looks like; a number's new text is read as typed);
    // then the next match becomes current. One step to undo.
    void Replace();
    // 全部替换: every match of the scope, as one step to undo ("替换"); tells how many cells
    // changed. Returns that count. The search and the typing of numbers and formulas report to
    // the workbook's progress; stopped, nothing changes, no step is recorded and the count is 0.
    int ReplaceAll();
    // 关闭.
    void Close() { UpdateHistories(); }

private:
    void UpdateHistories();
    TFindTextMatch Matcher() const;
    // The workbook with an active sheet, else the message and nil.
    TVelaSheetControl* Workbook();
    std::optional<TFindPlace> Next(TVelaSheetControl& Control) const;
    void Select(TVelaSheetControl& Control, const TFindPlace& Place) const;

    IGdPrompts& FPrompts;
    TVelaSheetControl* FControl = nullptr;
    bool FFindOnly = false;
    std::vector<WideString> FFindHistory;
    std::vector<WideString> FReplaceHistory;
};
