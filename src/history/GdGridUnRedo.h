#pragma once

#include "grid/GdGridHosts.h"
#include "platform/WideString.h"

#include <functional>
#include <memory>
#include <vector>

// An undoable change. Executing runs BeforeExecute, DoExecute and AfterExecute, then clears
// FirstExecute, so a command can capture the state it needs only on its first run and replay it
// on redo. Undoing runs BeforeUndo, DoUndo and AfterUndo.
class TGdGridCommand : public IGdGridCommand {
public:
    ~TGdGridCommand() override = default;
    TGdGridCommand(const TGdGridCommand&) = delete;
    TGdGridCommand& operator=(const TGdGridCommand&) = delete;

    void Execute() override;
    void Undo();
    // Whether some command is executing or undoing now: edits it makes through a grid are then
    // carried out directly instead of being recorded again.
    static bool IsRunning() { return FRunning > 0; }

    // The user-facing text shown in the undo and redo lists; the command name unless overridden.
    virtual WideString GetDescription() const { return GetCommandName(); }
    virtual WideString GetCommandName() const = 0;
    // Whether the command should be kept in a history at all.
    virtual bool CanRecord() const { return true; }
    // Whether the command refers to the object (a grid), so it must go when the object does.
    virtual bool IsRelatedTo(const void* object) const = 0;

    bool InCompound = false;
    bool FirstExecute = true;

protected:
    TGdGridCommand() = default;

    virtual void DoExecute() = 0;
    virtual void DoUndo() = 0;
    virtual void BeforeExecute() {}
    virtual void AfterExecute() {}
    virtual void BeforeUndo() {}
    virtual void AfterUndo() {}

    friend class TGdCommandManager;

private:
    static int FRunning;
};

// Commands that execute and undo as one step. Children execute first to last and undo last to
// first. A compound may be filled before it runs or built up while it is open in a manager.
class TGdCompoundCommand : public TGdGridCommand {
public:
    explicit TGdCompoundCommand(WideString text = {}) : FText(std::move(text)) {}

    WideString GetDescription() const override { return FText; }
    WideString GetCommandName() const override { return u"CompoundCommand"; }
    // True when the compound's own fields or any child refer to the object.
    bool IsRelatedTo(const void* object) const final;

    void SetText(WideString text) { FText = std::move(text); }
    const WideString& GetText() const { return FText; }

    void AddChild(std::unique_ptr<TGdGridCommand> child);
    const std::vector<std::unique_ptr<TGdGridCommand>>& Children() const { return FChildren; }
    // Deletes the children for which the predicate holds.
    void RemoveChildren(const std::function<bool(const TGdGridCommand&)>& which);

protected:
    // Whether the compound's own fields (not its children) refer to the object.
    virtual bool RefersTo(const void* /*object*/) const { return false; }

    // A child that throws on the first run leaves the compound holding the children that ran, so
    // their effect can be undone; on redo or undo the children already run are rolled back before
    // the exception goes on, leaving the compound as it was.
    void DoExecute() override;
    void DoUndo() override;

private:
    WideString FText;
    std::vector<std::unique_ptr<TGdGridCommand>> FChildren;
};

// The undo/redo history. Commands are owned once handed over. A manager can forward every call to
// another one (LinkHistory), so several grids share one history.
class TGdCommandManager {
public:
    TGdCommandManager() = default;
    virtual ~TGdCommandManager();
    TGdCommandManager(const TGdCommandManager&) = delete;
    TGdCommandManager& operator=(const TGdCommandManager&) = delete;

    // Opens a new compound command with the description; the next commands become its children.
    void BeginCompoundCommand(const WideString& text);
    // Opens a compound command given by the caller.
    void BeginCompound(std::unique_ptr<TGdCompoundCommand> command);
    // Closes the innermost open compound; closing the outermost records it.
    void EndCompoundCommand();
    // Closes the innermost open compound without keeping it: what its commands did is undone and
    // nothing is recorded (the redo list stays as it was).
    void AbandonCompoundCommand();
    // Records a command that has already been executed.
    void AddCommand(std::unique_ptr<TGdGridCommand> command, bool truncateRedo);
    // Executes the command and records it. When a simple command throws, the history is left
    // exactly as it was and the exception goes on to the caller. A compound that throws is still
    // closed and recorded with the children that ran.
    void ExecuteCommand(std::unique_ptr<TGdGridCommand> command);
    // Undo or redo up to count commands (-1: all). A command that throws stays where it was.
    void Undo(int count = 1);
    void Redo(int count = 1);
    bool CanUndo() const;
    bool CanRedo() const;
    // Whether the command the next Undo (Redo) runs is related to the object.
    bool NextUndoIsRelatedTo(const void* object) const;
    bool NextRedoIsRelatedTo(const void* object) const;
    // Descriptions of the undoable commands, most recent first; of the redoable ones, next first.
    std::vector<WideString> ListUndo() const;
    std::vector<WideString> ListRedo() const;
    bool InCompound() const;
    // Deletes every recorded command related to the object (a grid going away), and every child
    // of an open compound that is.
    void RemoveCommandsOf(const void* object);

    int GetCurrent() const { return Target().FCurrent; }
    // Counts every step recorded, undone or redone: a document is unchanged while it stays the same.
    long long GetChangeCount() const { return Target().FChangeCount; }
    int GetCount() const { return static_cast<int>(Target().FCommands.size()); }
    int GetMaxCount() const { return FMaxCount; }
    void SetMaxCount(int maxCount) { FMaxCount = maxCount < 0 ? 0 : maxCount; }

    TGdCommandManager* GetLinkHistory() const { return FLinkHistory; }
    // Forwards everything to another manager, or stops forwarding (nullptr). A link that would
    // make a cycle is refused with EGdError. The link is cleared when the other manager is destroyed.
    void SetLinkHistory(TGdCommandManager* history);

private:
    TGdCommandManager& Target();
    const TGdCommandManager& Target() const;
    int Append(std::unique_ptr<TGdGridCommand> command);
    void TruncateRedo();

    std::vector<std::unique_ptr<TGdGridCommand>> FCommands;
    int FCurrent = -1;
    int FMaxCount = 30;
    long long FChangeCount = 0;
    std::unique_ptr<TGdCompoundCommand> FOutermostCompound; // open, not yet recorded
    std::vector<TGdCompoundCommand*> FCompoundStack;        // open compounds, innermost last
    TGdCommandManager* FLinkHistory = nullptr;
    std::vector<TGdCommandManager*> FLinkedFrom; // managers forwarding to this one
};

// The history a grid holds (grids record their edits in it as their command sink); sheets of one
// workbook share one through LinkHistory. Edits asked for while a command runs are made directly.
class TVelaGridCommandHistory final : public TGdCommandManager, public IGdGridCommandSink {
public:
    using TGdCommandManager::BeginCompound;
    using TGdCommandManager::RemoveCommandsOf;

    void ExecuteGridCommand(std::unique_ptr<IGdGridCommand> Command) override;
    void InputCellText(TGdCell& Cell, WideStringView Text) override;
    void ClearCell(TGdCell& Cell, bool ClearStyle) override;
    void CopyCell(TGdCell& Target, const TGdCell& Source, TGdGridPasteMode PasteMode) override;
    void RemoveCommandsOf(const TGdCustomGrid& Grid) override;
    void InsertRows(TGdCustomGrid& Grid, int Index, int Count) override;
    void DeleteRows(TGdCustomGrid& Grid, int Index, int Count) override;
    void InsertColumns(TGdCustomGrid& Grid, int Index, int Count) override;
    void DeleteColumns(TGdCustomGrid& Grid, int Index, int Count) override;
    void MoveLine(TGdCustomGrid& Grid, TGdGridAxis Axis, int From, int To) override;
    void ReorderRows(TGdCustomGrid& Grid, int Top, std::vector<int> Order) override;
    void MergeCells(TGdCustomGrid& Grid, const TRect& Rect) override;
    void SplitCells(TGdCustomGrid& Grid, const TRect& Rect) override;
    void SetCellBackground(TGdCell& Cell, TColor Color) override;
    void SetCellBorders(TGdCell& Cell, TGdBorderSlots Slots, std::uint8_t LineStyle, TColor Color) override;
    void RecordChange(TGdCustomGrid& Grid, const TGdEditScope& Scope, const WideString& Text,
                      const std::function<void()>& Change) override;
    void BeginCompound(TGdCustomGrid& Grid, const WideString& Text) override;
    void EndCompound() override;
    // Ends what BeginCompound opened by undoing it instead of recording it.
    void AbandonCompound();
};
