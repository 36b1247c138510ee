#pragma once

#include "platform/WideString.h"

class IGdPrompts;
class TGdCustomGrid;

// The dialog asking how many rows ("添加行") or columns ("添加列") to insert and on which side of
// the current cell, without its widgets.
class TGdInsertRowColDialog {
public:
    TGdInsertRowColDialog(IGdPrompts& Prompts, bool IsColumns, int MinValue, int InitialCount, bool Before, int MaxValue);

    const WideString& Caption() const { return FCaption; }
    const WideString& Prompt() const { return FPrompt; }
    // The two sides: 向上插入 / 向下插入, or 向左插入 / 向右插入 for columns.
    const WideString& BeforeCaption() const { return FBeforeCaption; }
    const WideString& AfterCaption() const { return FAfterCaption; }
    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }

    // The controls.
    WideString CountText;
    bool InsertBefore;

    // The spin: one up or down from the count (0 for a text that is no integer), kept within
    // the bounds.
    void Spin(bool Up);
    // 确定: an integer within the bounds closes the dialog (true) with Count set; anything else
    // gets its message, and the view selects the count's text.
    bool Ok();
    int Count() const { return FCount; }

private:
    IGdPrompts& FPrompts;
    WideString FCaption;
    WideString FPrompt;
    WideString FBeforeCaption;
    WideString FAfterCaption;
    int FMinValue;
    int FMaxValue;
    int FCount = 0;
};

// Inserts Count rows (or columns) beside the current cell of Sheet: before its line, or after
// it; after the last line the sheet first grows by that one line and one fewer follows it. One
// step of the sheet's edit history.
void InsertLinesBesideCurrent(TGdCustomGrid& Sheet, bool Rows, int Count, bool Before);
