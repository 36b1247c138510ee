/*
 * Stands in for the grid's edit history. Each call the grid makes is appended to Calls as a short
 * line of text naming the cells, lines or ranges involved. No edit is carried out, except that
 * RecordChange runs the change it is given. Calls only grows, so tests compare the whole list or
 * clear it themselves.
 */
#pragma once

#include "grid/GXGrid.h"
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

// An edit history that records what the grid hands it and performs nothing.
class TRecordingSink final : public IGdGridCommandSink {
public:
    void InputCellText(TGdCell& cell, WideStringView text) override
    {
        // GetRefName gives the cell's name, so a line reads like "input <cell> <text>".
        Calls.push_back("input " + cell.GetRefName() + " " + WideToUtf8(text));
    }
    void ClearCell(TGdCell& cell, bool clearStyle) override
    {
        Calls.push_back("clear " + cell.GetRefName() + (clearStyle ? " style" : ""));
    }
    void CopyCell(TGdCell& target, const TGdCell& source, TGdGridPasteMode) override
    {
        // The source comes first, then the target.
        Calls.push_back("copy " + source.GetRefName() + " " + target.GetRefName());
    }
    // The command is recorded as a word only. The unique_ptr is destroyed on return without the
    // command being executed.
    void ExecuteGridCommand(std::unique_ptr<IGdGridCommand>) override { Calls.push_back("command"); }
    void RemoveCommandsOf(const TGdCustomGrid&) override { Calls.push_back("forget grid"); }
    void InsertRows(TGdCustomGrid&, int index, int count) override
    {
        Calls.push_back("insert rows " + std::to_string(index) + " " + std::to_string(count));
    }
    void DeleteRows(TGdCustomGrid&, int index, int count) override
    {
        Calls.push_back("delete rows " + std::to_string(index) + " " + std::to_string(count));
    }
    void InsertColumns(TGdCustomGrid&, int index, int count) override
    {
        Calls.push_back("insert columns " + std::to_string(index) + " " + std::to_string(count));
    }
    void DeleteColumns(TGdCustomGrid&, int index, int count) override
    {
        Calls.push_back("delete columns " + std::to_string(index) + " " + std::to_string(count));
    }
    void MoveLine(TGdCustomGrid&, TGdGridAxis axis, int from, int to) override
    {
        Calls.push_back(std::string(axis == TGdGridAxis::gaRows ? "move row " : "move column ") + std::to_string(from) + " " +
                        std::to_string(to));
    }
    void ReorderRows(TGdCustomGrid&, int top, std::vector<int> order) override
    {
        std::string text = "reorder rows " + std::to_string(top) + ":";
        // Lists the source indices in the new order, starting at row top.
        for (const int from : order) text += " " + std::to_string(from);
        Calls.push_back(text);
    }
    void MergeCells(TGdCustomGrid&, const TRect& rect) override { Calls.push_back("merge " + Name(rect)); }
    void SplitCells(TGdCustomGrid&, const TRect& rect) override { Calls.push_back("split " + Name(rect)); }
    void SetCellBackground(TGdCell& cell, TColor) override { Calls.push_back("background " + cell.GetRefName()); }
    void SetCellBorders(TGdCell& cell, TGdBorderSlots slots, std::uint8_t, TColor) override
    {
        // Only the slot mask is written, as a number; the border style and colour are left out.
        Calls.push_back("borders " + cell.GetRefName() + " " + std::to_string(slots));
    }
    // Runs the change, as a history does.
    void RecordChange(TGdCustomGrid&, const TGdEditScope&, const WideString& text, const std::function<void()>& change) override
    {
        Calls.push_back("change " + WideToUtf8(text));
        // The change runs after its line is recorded, so any calls it makes appear after the
        // "change" entry.
        change();
    }
    void BeginCompound(TGdCustomGrid&, const WideString& text) override { Calls.push_back("begin " + WideToUtf8(text)); }
    void EndCompound() override { Calls.push_back("end"); }

    // Passes the rect's four edges to RangeName as they are, without adjusting Right or Bottom.
    static std::string Name(const TRect& rect) { return RangeName(rect.Left, rect.Top, rect.Right, rect.Bottom); }

    std::vector<std::string> Calls;
};
