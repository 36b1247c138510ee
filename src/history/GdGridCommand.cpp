/*
 * Runs each command through a fixed order of hooks and counts how many commands are running.
 * Compounds run, undo and roll back their children in order.
 */
#include "history/GdGridUnRedo.h"

#include <algorithm>

// Shared by every command, so a command started inside another command's run sees a count above
// zero.
int TGdGridCommand::FRunning = 0;

namespace {

// Counts a command as running for as long as it lives.
class TRunningCommand {
public:
    explicit TRunningCommand(int& Running) : FRunning(Running) { ++FRunning; }
    ~TRunningCommand() { --FRunning; }
    TRunningCommand(const TRunningCommand&) = delete;
    TRunningCommand& operator=(const TRunningCommand&) = delete;

private:
    int& FRunning;
};

} // namespace

void TGdGridCommand::Execute()
{
    // The guard lowers the count again even when a hook throws.
    const TRunningCommand running(FRunning);
    BeforeExecute();
    DoExecute();
    AfterExecute();
    // This line is reached only after success, so a failed first run is still treated as the first
    // run next time.
    FirstExecute = false;
}

void TGdGridCommand::Undo()
{
    const TRunningCommand running(FRunning);
    BeforeUndo();
    DoUndo();
    AfterUndo();
}

bool TGdCompoundCommand::IsRelatedTo(const void* object) const
{
    if (RefersTo(object)) return true;
    return std::any_of(FChildren.begin(), FChildren.end(),
                       [object](const auto& child) { return child->IsRelatedTo(object); });
}

void TGdCompoundCommand::AddChild(std::unique_ptr<TGdGridCommand> child)
{
    child->InCompound = true;
    FChildren.push_back(std::move(child));
}

void TGdCompoundCommand::RemoveChildren(const std::function<bool(const TGdGridCommand&)>& which)
{
    std::erase_if(FChildren, [&which](const auto& child) { return which(*child); });
}

void TGdCompoundCommand::DoExecute()
{
    for (std::size_t i = 0; i < FChildren.size(); ++i) {
        try {
            FChildren[i]->Execute();
        } catch (...) {
            // A failed first run keeps the children that succeeded and drops the failing one and
            // those after it. A failed redo undoes the earlier children in reverse order.
            if (FirstExecute) {
                FChildren.resize(i);
            } else {
                for (std::size_t j = i; j-- > 0;) FChildren[j]->Undo();
            }
            throw;
        }
    }
}

void TGdCompoundCommand::DoUndo()
{
    for (std::size_t i = FChildren.size(); i-- > 0;) {
        try {
            FChildren[i]->Undo();
        } catch (...) {
            // Redoes the children already undone, in forward order, before passing the failure on.
            for (std::size_t j = i + 1; j < FChildren.size(); ++j) FChildren[j]->Execute();
            throw;
        }
    }
}
