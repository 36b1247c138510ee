/*
 * Tests the command history: the undo and redo lists around a cursor, trimming to the max count,
 * exceptions thrown in any phase, nested and abandoned compounds, linked histories that share one
 * list, and dropping the commands tied to an object. TLogCommand appends "+name" to a shared
 * string on execute and "-name" on undo, so each test reads the order of calls from that log, and
 * ThrowIn makes it throw in one chosen phase. TOwnedCompound ties a compound to an object only
 * through its own field. The fixture gives each test one history and one log.
 */
#include "history/GdGridUnRedo.h"

#include "platform/GdError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// TLogCommand::Check throws in the phase chosen here; None never throws.
enum class TPhase { None, BeforeExecute, DoExecute, AfterExecute, DoUndo };

// Applies "+name" to a shared log on execute and "-name" on undo; can be told to throw in a phase.
class TLogCommand final : public TGdGridCommand {
public:
    TLogCommand(std::string& log, std::string name, const void* owner = nullptr)
        : FLog(log), FName(std::move(name)), FOwner(owner) {}

    TPhase ThrowIn = TPhase::None;
    // Counts the DoExecute calls made while FirstExecute is set, so a test can show that redo is
    // not a first run.
    int FirstExecutions = 0;

    // The command's name is its description, so ListUndo and ListRedo return the names.
    WideString GetDescription() const override { return WideString(FName.begin(), FName.end()); }
    WideString GetCommandName() const override { return u"LogCommand"; }
    // Matches only the owner pointer given at construction; with the default null, no real object
    // matches.
    bool IsRelatedTo(const void* object) const override { return object == FOwner; }

protected:
    void BeforeExecute() override { Check(TPhase::BeforeExecute); }
    void DoExecute() override
    {
        Check(TPhase::DoExecute);
        if (FirstExecute) ++FirstExecutions;
        FLog += "+" + FName;
    }
    void AfterExecute() override { Check(TPhase::AfterExecute); }
    void DoUndo() override
    {
        Check(TPhase::DoUndo);
        FLog += "-" + FName;
    }

private:
    // Throws std::runtime_error with the command's name when phase is the one chosen in ThrowIn.
    void Check(TPhase phase) const
    {
        if (ThrowIn == phase) throw std::runtime_error(FName);
    }

    // Held by reference, so the log must outlive the command.
    std::string& FLog;
    std::string FName;
    const void* FOwner;
};

// A compound that refers to a grid through its own field, like the grid-level compounds.
class TOwnedCompound final : public TGdCompoundCommand {
public:
    explicit TOwnedCompound(const void* grid) : TGdCompoundCommand(u"粘贴"), FGrid(grid) {}

protected:
    // This field is the compound's only tie to the grid; RemoveCommandsOf must still find it.
    bool RefersTo(const void* object) const override { return object == FGrid; }

private:
    const void* FGrid;
};

class CommandManager : public ::testing::Test {
protected:
    std::unique_ptr<TLogCommand> Make(const std::string& name, const void* owner = nullptr)
    {
        return std::make_unique<TLogCommand>(Log, name, owner);
    }
    // Goes through ExecuteCommand, so the name reaches the log and, while a compound is open, the
    // command becomes its child.
    void Run(const std::string& name, const void* owner = nullptr) { History.ExecuteCommand(Make(name, owner)); }

    std::string Log;
    // Declared after Log, so the history and the commands it owns are destroyed while the log they
    // write to still exists.
    TVelaGridCommandHistory History;
};

// Builds a WideString vector from literals to compare with ListUndo and ListRedo.
std::vector<WideString> Texts(std::initializer_list<const char16_t*> texts) { return {texts.begin(), texts.end()}; }

} // namespace

TEST_F(CommandManager, ExecuteUndoRedoSequences)
{
    struct TCase {
        const char* Steps; // letters execute a command of that name, '<' undoes one, '>' redoes one
        // Index of the last command that is in effect; -1 when nothing can be undone.
        int Current;
        std::vector<WideString> Undo, Redo;
        const char* Log;
    };
    // The lists are newest first. For example, "abc<<>" executes a, b and c (current 2), undoes c
    // and b (current 0), then redoes b (current 1), which leaves only c to redo.
    const TCase cases[] = {
        {"", -1, {}, {}, ""},
        {"abc", 2, Texts({u"c", u"b", u"a"}), {}, "+a+b+c"},
        {"abc<", 1, Texts({u"b", u"a"}), Texts({u"c"}), "+a+b+c-c"},
        {"abc<<>", 1, Texts({u"b", u"a"}), Texts({u"c"}), "+a+b+c-c-b+b"},
        {"ab<<<<", -1, {}, Texts({u"a", u"b"}), "+a+b-b-a"},   // undo beyond the start does nothing
        {"ab<<d", 0, Texts({u"d"}), {}, "+a+b-b-a+d"},         // a new command drops the redo list
        {"a>>", 0, Texts({u"a"}), {}, "+a"},                   // nothing to redo
    };
    for (const auto& c : cases) {
        // Each case uses a fresh history, but the fixture's log is shared, so it is cleared too.
        TVelaGridCommandHistory history;
        Log.clear();
        for (const char* p = c.Steps; *p; ++p) {
            if (*p == '<') history.Undo();
            else if (*p == '>') history.Redo();
            else history.ExecuteCommand(Make(std::string(1, *p)));
        }
        EXPECT_EQ(history.GetCurrent(), c.Current) << c.Steps;
        EXPECT_EQ(history.ListUndo(), c.Undo) << c.Steps;
        EXPECT_EQ(history.ListRedo(), c.Redo) << c.Steps;
        EXPECT_EQ(history.CanUndo(), !c.Undo.empty()) << c.Steps;
        EXPECT_EQ(history.CanRedo(), !c.Redo.empty()) << c.Steps;
        EXPECT_EQ(Log, c.Log) << c.Steps;
    }
}

TEST_F(CommandManager, FirstExecuteIsSetOnlyOnTheFirstRun)
{
    auto command = Make("a");
    TLogCommand* a = command.get();
    // A new command starts with FirstExecute set; the flag is cleared after the first run, so the
    // redo leaves FirstExecutions at 1.
    EXPECT_TRUE(a->FirstExecute);
    History.ExecuteCommand(std::move(command));
    History.Undo();
    History.Redo();
    EXPECT_FALSE(a->FirstExecute);
    EXPECT_EQ(a->FirstExecutions, 1);
}

TEST_F(CommandManager, MaxCountKeepsTheNewestCommands)
{
    for (int i = 0; i < 35; ++i) Run(std::to_string(i));
    EXPECT_EQ(History.GetCount(), 31); // MaxCount 30 keeps 30 plus the one appended
    EXPECT_EQ(History.ListUndo().front(), u"34");
    // Of the commands 0 to 34, the 31 kept are 4 to 34, newest first.
    EXPECT_EQ(History.ListUndo().back(), u"4");
    Log.clear();
    // Undo(-1) undoes all of them, so all 31 move to the redo list.
    History.Undo(-1);
    EXPECT_EQ(History.GetCurrent(), -1);
    EXPECT_EQ(History.ListRedo().size(), 31u);

    TVelaGridCommandHistory small;
    small.SetMaxCount(2);
    for (const char* name : {"a", "b", "c", "d"}) small.ExecuteCommand(Make(name));
    // With max 2, four executions keep three entries: d, c and b; a is dropped.
    EXPECT_EQ(small.ListUndo(), Texts({u"d", u"c", u"b"}));
}

TEST_F(CommandManager, AddWithoutTruncatingKeepsCurrentOnTheSameCommand)
{
    History.SetMaxCount(2);
    for (const char* name : {"a", "b", "c"}) Run(name);
    History.Undo(); // current: b
    // AddCommand with false keeps the redo list: x goes after c, current stays on b, and the
    // fourth entry pushes out the oldest, a.
    History.AddCommand(Make("x"), false);
    EXPECT_EQ(History.ListUndo(), Texts({u"b"}));
    EXPECT_EQ(History.ListRedo(), Texts({u"c", u"x"}));
}

TEST_F(CommandManager, ACommandThrowingInAnyPhaseLeavesTheHistoryAsItWas)
{
    // Whatever phase throws, the cursor, the undo list and the redo list must be exactly as they
    // were before the call.
    for (TPhase phase : {TPhase::BeforeExecute, TPhase::DoExecute, TPhase::AfterExecute}) {
        TVelaGridCommandHistory history;
        history.ExecuteCommand(Make("a"));
        history.ExecuteCommand(Make("b"));
        history.Undo(); // b is redoable
        auto failing = Make("f");
        failing->ThrowIn = phase;
        EXPECT_THROW(history.ExecuteCommand(std::move(failing)), std::runtime_error);
        // Current stays on a, and the redo entry b is not truncated by the failed command.
        EXPECT_EQ(history.GetCurrent(), 0);
        EXPECT_EQ(history.ListUndo(), Texts({u"a"}));
        EXPECT_EQ(history.ListRedo(), Texts({u"b"})); // the redo list survives
    }
}

TEST_F(CommandManager, FailingUndoAndRedoKeepTheirPlace)
{
    auto command = Make("a");
    TLogCommand* a = command.get();
    History.ExecuteCommand(std::move(command));

    a->ThrowIn = TPhase::DoUndo;
    EXPECT_THROW(History.Undo(), std::runtime_error);
    // A failing undo leaves current on the command, so the undo can be tried again.
    EXPECT_EQ(History.GetCurrent(), 0);

    a->ThrowIn = TPhase::None;
    History.Undo();
    a->ThrowIn = TPhase::DoExecute;
    EXPECT_THROW(History.Redo(), std::runtime_error);
    // A failing redo leaves current at -1 and keeps the command redoable.
    EXPECT_EQ(History.GetCurrent(), -1);
    EXPECT_TRUE(History.CanRedo());
}

TEST_F(CommandManager, NestedCompoundsUndoAsOneStep)
{
    Run("a");
    History.BeginCompoundCommand(u"粘贴");
    Run("b");
    History.BeginCompoundCommand(u"inner");
    Run("c");
    Run("d");
    History.EndCompoundCommand();
    // Ending the inner compound returns to the outer one, which stays open.
    EXPECT_TRUE(History.InCompound());
    Run("e");
    History.EndCompoundCommand();
    EXPECT_FALSE(History.InCompound());

    // The compound is a single entry under its description, above a.
    EXPECT_EQ(History.ListUndo(), Texts({u"粘贴", u"a"}));
    Log.clear();
    History.Undo();
    // Undo reverses every child newest first, including those of the inner compound; redo replays
    // them in order.
    EXPECT_EQ(Log, "-e-d-c-b");
    Log.clear();
    History.Redo();
    EXPECT_EQ(Log, "+b+c+d+e");
    // Ending a compound when none is open throws EGdError.
    EXPECT_THROW(History.EndCompoundCommand(), EGdError);
}

// An abandoned compound undoes what ran in it and leaves no trace: the undo and redo lists stay
// as they were; nested, only the inner one goes and the outer one goes on.
TEST_F(CommandManager, AnAbandonedCompoundUndoesItsChildrenAndRecordsNothing)
{
    Run("a");
    Run("b");
    History.Undo();
    Log.clear();
    History.BeginCompoundCommand(u"替换");
    Run("c");
    Run("d");
    History.AbandonCompoundCommand();
    // The children ran when they were executed, and abandoning undoes them in reverse order.
    EXPECT_EQ(Log, "+c+d-d-c");
    EXPECT_FALSE(History.InCompound());
    EXPECT_EQ(History.ListUndo(), Texts({u"a"}));
    EXPECT_EQ(History.ListRedo(), Texts({u"b"}));

    Log.clear();
    History.BeginCompoundCommand(u"outer");
    Run("e");
    History.BeginCompoundCommand(u"inner");
    Run("f");
    History.AbandonCompoundCommand();
    Run("g");
    History.EndCompoundCommand();
    // Abandoning the inner compound undoes only f; e and g stay in the outer compound.
    EXPECT_EQ(Log, "+e+f-f+g");
    Log.clear();
    History.Undo();
    EXPECT_EQ(Log, "-g-e");
    // Abandoning a compound when none is open throws.
    EXPECT_THROW(History.AbandonCompoundCommand(), EGdError);
}

TEST_F(CommandManager, AThrowingCompoundIsRecordedWithTheChildrenThatRan)
{
    auto compound = std::make_unique<TGdCompoundCommand>(u"自动填充");
    compound->AddChild(Make("a"));
    auto failing = Make("b");
    failing->ThrowIn = TPhase::DoExecute;
    compound->AddChild(std::move(failing));
    compound->AddChild(Make("c"));

    // The compound is recorded even though its second child threw; c never runs.
    EXPECT_THROW(History.ExecuteCommand(std::move(compound)), std::runtime_error);
    EXPECT_FALSE(History.InCompound());
    EXPECT_EQ(History.ListUndo(), Texts({u"自动填充"}));
    Log.clear();
    History.Undo();
    // Undo reverses only the child that ran.
    EXPECT_EQ(Log, "-a"); // only what ran is undone
}

TEST_F(CommandManager, ACompoundFailingOnRedoRollsBackTheChildrenThatRan)
{
    History.BeginCompoundCommand(u"边框");
    Run("a");
    auto command = Make("b");
    TLogCommand* b = command.get();
    History.ExecuteCommand(std::move(command));
    History.EndCompoundCommand();
    History.Undo();

    b->ThrowIn = TPhase::DoExecute;
    Log.clear();
    EXPECT_THROW(History.Redo(), std::runtime_error);
    // On redo a runs, b throws, and a is undone again, so the log ends balanced and current stays
    // at -1.
    EXPECT_EQ(Log, "+a-a");
    EXPECT_EQ(History.GetCurrent(), -1);
}

TEST_F(CommandManager, LinkedHistoriesShareOneList)
{
    TVelaGridCommandHistory sheet2;
    // sheet2 records into History's list, so commands from either history appear in both.
    sheet2.SetLinkHistory(&History);
    sheet2.ExecuteCommand(Make("a"));
    Run("b");
    EXPECT_EQ(sheet2.ListUndo(), Texts({u"b", u"a"}));
    EXPECT_TRUE(sheet2.CanUndo());
    sheet2.Undo();
    // sheet2's undo moves the shared cursor, which History reports.
    EXPECT_EQ(History.GetCurrent(), 0);
    EXPECT_EQ(sheet2.GetCount(), 2);

    TVelaGridCommandHistory sheet3;
    sheet3.SetLinkHistory(&sheet2); // chains forward to the end
    // sheet3 links to sheet2, follows its link on to History's list, and sees b still redoable.
    EXPECT_EQ(sheet3.ListRedo(), Texts({u"b"}));
}

TEST_F(CommandManager, LinksThatWouldMakeACycleAreRefused)
{
    TVelaGridCommandHistory a;
    TVelaGridCommandHistory b;
    a.SetLinkHistory(&b);
    // Linking b to a would close the loop a to b to a, so it is refused and b stays unlinked; a
    // link to itself is refused too.
    EXPECT_THROW(b.SetLinkHistory(&a), EGdError);
    EXPECT_THROW(a.SetLinkHistory(&a), EGdError);
    EXPECT_EQ(b.GetLinkHistory(), nullptr);
    b.ExecuteCommand(Make("x"));
    // a links to b, so it sees the command run on b.
    EXPECT_EQ(a.ListUndo(), Texts({u"x"}));
}

TEST_F(CommandManager, DestroyingTheLinkedHistoryClearsTheLink)
{
    TVelaGridCommandHistory sheet;
    {
        TVelaGridCommandHistory shared;
        sheet.SetLinkHistory(&shared);
        sheet.ExecuteCommand(Make("a"));
    }
    // Destroying the linked history cleared the sheet's link, so the sheet falls back on its own
    // list, which is empty.
    EXPECT_EQ(sheet.GetLinkHistory(), nullptr);
    EXPECT_FALSE(sheet.CanUndo()); // the shared list went with its owner
    sheet.ExecuteCommand(Make("b"));
    EXPECT_EQ(sheet.ListUndo(), Texts({u"b"}));
}

TEST_F(CommandManager, RemoveCommandsOfDropsEverythingThatRefersToTheObject)
{
    // Only the addresses matter; they give two distinct owners.
    const int grid1 = 0, grid2 = 0;
    Run("a", &grid1);
    Run("b", &grid2);
    History.ExecuteCommand(std::make_unique<TOwnedCompound>(&grid1)); // refers to grid1 only by its field
    History.BeginCompoundCommand(u"mixed");
    Run("c", &grid2);
    Run("d", &grid1);
    History.EndCompoundCommand();
    Run("e", &grid2);
    History.Undo(); // e is redoable

    History.RemoveCommandsOf(&grid1);
    // The closed compound "mixed" goes whole because d refers to grid1, even though c refers to
    // grid2; the redoable e stays.
    EXPECT_EQ(History.ListUndo(), Texts({u"b"}));
    EXPECT_EQ(History.ListRedo(), Texts({u"e"}));

    // Inside an open compound, the related children go and the compound stays open.
    History.BeginCompoundCommand(u"open");
    Run("f", &grid1);
    Run("g", &grid2);
    History.RemoveCommandsOf(&grid1);
    History.EndCompoundCommand();
    Log.clear();
    History.Undo();
    // Only g is left in the open compound, so undo reverses just g.
    EXPECT_EQ(Log, "-g");
}
