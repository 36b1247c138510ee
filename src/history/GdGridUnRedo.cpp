/*
 * Keeps a command history with undo and redo. Commands sit in FCommands, and FCurrent indexes the
 * last one done, or is -1 for none. A new command drops the redo tail and is appended, with the
 * list trimmed to FMaxCount. Compound commands nest on a stack and are recorded as one entry when
 * the outermost one closes. A manager can link to another, and then every call works on the
 * manager at the end of the chain.
 */
#include "history/GdGridUnRedo.h"

#include "platform/GdError.h"

#include <algorithm>

namespace {

const char16_t* const NoOpenCompoundMessage =
    u"当前没有复合命令，出现该错误的原因可能是没有配对调用BeginCompoundCommand, EndCompoundCommand方法，请仔细检查";
const char16_t* const LinkCycleMessage = u"命令历史不能链接成环";

} // namespace

TGdCommandManager::~TGdCommandManager()
{
    // Managers linked to this one are unlinked so they keep no pointer to it. This manager then
    // leaves its own target's list.
    for (TGdCommandManager* source : FLinkedFrom) source->FLinkHistory = nullptr;
    SetLinkHistory(nullptr);
}

TGdCommandManager& TGdCommandManager::Target()
{
    // Follows the links to the end of the chain. SetLinkHistory refuses cycles, so the walk ends.
    TGdCommandManager* target = this;
    while (target->FLinkHistory != nullptr) target = target->FLinkHistory;
    return *target;
}

const TGdCommandManager& TGdCommandManager::Target() const
{
    return const_cast<TGdCommandManager*>(this)->Target();
}

void TGdCommandManager::SetLinkHistory(TGdCommandManager* history)
{
    if (history == FLinkHistory) return;
    // Walks the chain from the new target. Reaching this manager would make a cycle: after A links
    // to B, linking B to A throws.
    for (const TGdCommandManager* m = history; m != nullptr; m = m->FLinkHistory)
        if (m == this) throw EGdError(LinkCycleMessage);
    // Keeps the old target's FLinkedFrom list in step with the link.
    if (FLinkHistory != nullptr) std::erase(FLinkHistory->FLinkedFrom, this);
    FLinkHistory = history;
    if (history != nullptr) history->FLinkedFrom.push_back(this);
}

int TGdCommandManager::Append(std::unique_ptr<TGdGridCommand> command)
{
    // Drop the oldest commands beyond MaxCount; Current keeps pointing at the same command.
    const auto excess = static_cast<int>(FCommands.size()) - FMaxCount;
    // Trimming runs before the push, so the list can hold FMaxCount + 1 afterwards. With FMaxCount
    // 3, four commands and FCurrent 2, the excess is 1: the first command goes and FCurrent
    // becomes 1.
    if (excess > 0) {
        FCommands.erase(FCommands.begin(), FCommands.begin() + excess);
        // If the current command itself was dropped, the floor of -1 leaves nothing to undo.
        FCurrent = std::max(-1, FCurrent - excess);
    }
    FCommands.push_back(std::move(command));
    ++FChangeCount;
    return static_cast<int>(FCommands.size()) - 1;
}

void TGdCommandManager::TruncateRedo()
{
    // Drops every command after FCurrent; with FCurrent -1 this empties the list.
    FCommands.erase(FCommands.begin() + (FCurrent + 1), FCommands.end());
}

void TGdCommandManager::BeginCompoundCommand(const WideString& text)
{
    BeginCompound(std::make_unique<TGdCompoundCommand>(text));
}

void TGdCommandManager::BeginCompound(std::unique_ptr<TGdCompoundCommand> command)
{
    TGdCommandManager& target = Target();
    TGdCompoundCommand* compound = command.get();
    // The first compound opened is owned as the outermost one. Nested compounds are owned by their
    // parent, and the stack keeps only raw pointers.
    if (target.FCompoundStack.empty()) {
        target.FOutermostCompound = std::move(command);
    } else {
        target.FCompoundStack.back()->AddChild(std::move(command));
    }
    target.FCompoundStack.push_back(compound);
    compound->BeforeExecute();
}

void TGdCommandManager::EndCompoundCommand()
{
    TGdCommandManager& target = Target();
    if (target.FCompoundStack.empty()) throw EGdError(NoOpenCompoundMessage);
    TGdCompoundCommand* compound = target.FCompoundStack.back();
    target.FCompoundStack.pop_back();
    // The compound is closed, and the outermost one recorded, even when its AfterExecute throws.
    const auto recordOutermost = [&target] {
        // The outermost compound is recorded with the redo tail dropped, and it becomes the
        // current command.
        if (target.FCompoundStack.empty()) target.AddCommand(std::move(target.FOutermostCompound), true);
    };
    try {
        compound->AfterExecute();
    } catch (...) {
        recordOutermost();
        throw;
    }
    // FirstExecute is cleared only when AfterExecute succeeds.
    compound->FirstExecute = false;
    recordOutermost();
}

void TGdCommandManager::AbandonCompoundCommand()
{
    TGdCommandManager& target = Target();
    if (target.FCompoundStack.empty()) throw EGdError(NoOpenCompoundMessage);
    TGdCompoundCommand* compound = target.FCompoundStack.back();
    target.FCompoundStack.pop_back();
    // Undoes what the compound did so far, then discards it: the outermost compound is freed, and
    // a nested one is removed from its parent.
    compound->Undo();
    if (target.FCompoundStack.empty())
        target.FOutermostCompound.reset();
    else
        target.FCompoundStack.back()->RemoveChildren([compound](const TGdGridCommand& child) { return &child == compound; });
}

void TGdCommandManager::AddCommand(std::unique_ptr<TGdGridCommand> command, bool truncateRedo)
{
    TGdCommandManager& target = Target();
    // Inside a compound, the command becomes a child. Outside one with truncateRedo false, it is
    // appended after the current position without becoming current.
    if (!target.FCompoundStack.empty()) {
        target.FCompoundStack.back()->AddChild(std::move(command));
    } else if (!truncateRedo) {
        target.Append(std::move(command));
    } else {
        target.TruncateRedo();
        target.FCurrent = target.Append(std::move(command));
    }
}

void TGdCommandManager::ExecuteCommand(std::unique_ptr<TGdGridCommand> command)
{
    TGdCommandManager& target = Target();
    // InCompound is set before execution, from whether a compound is open at that moment.
    command->InCompound = target.InCompound();
    // A compound passed here is opened, then its DoExecute runs. It is closed, and so recorded
    // when outermost, even if DoExecute throws.
    if (auto* compound = dynamic_cast<TGdCompoundCommand*>(command.get())) {
        command.release();
        target.BeginCompound(std::unique_ptr<TGdCompoundCommand>(compound));
        try {
            static_cast<TGdGridCommand*>(compound)->DoExecute();
        } catch (...) {
            target.EndCompoundCommand();
            throw;
        }
        target.EndCompoundCommand();
        return;
    }
    // The command runs before it is recorded, so if Execute throws, nothing is recorded.
    command->Execute();
    if (!target.FCompoundStack.empty()) {
        target.FCompoundStack.back()->AddChild(std::move(command));
        return;
    }
    target.TruncateRedo();
    target.FCurrent = target.Append(std::move(command));
}

void TGdCommandManager::Undo(int count)
{
    TGdCommandManager& target = Target();
    // A negative count keeps its value, so only CanUndo stops the loop and everything is undone. A
    // count of zero does nothing.
    for (; count != 0 && target.CanUndo(); count = count > 0 ? count - 1 : count) {
        target.FCommands[static_cast<std::size_t>(target.FCurrent)]->Undo();
        --target.FCurrent;
        ++target.FChangeCount;
    }
}

void TGdCommandManager::Redo(int count)
{
    TGdCommandManager& target = Target();
    for (; count != 0 && target.CanRedo(); count = count > 0 ? count - 1 : count) {
        target.FCommands[static_cast<std::size_t>(target.FCurrent + 1)]->Execute();
        ++target.FCurrent;
        ++target.FChangeCount;
    }
}

bool TGdCommandManager::CanUndo() const { return Target().FCurrent >= 0; }

bool TGdCommandManager::CanRedo() const
{
    const TGdCommandManager& target = Target();
    return target.FCurrent < static_cast<int>(target.FCommands.size()) - 1;
}

bool TGdCommandManager::NextUndoIsRelatedTo(const void* object) const
{
    const TGdCommandManager& target = Target();
    return CanUndo() && target.FCommands[static_cast<std::size_t>(target.FCurrent)]->IsRelatedTo(object);
}

bool TGdCommandManager::NextRedoIsRelatedTo(const void* object) const
{
    const TGdCommandManager& target = Target();
    return CanRedo() && target.FCommands[static_cast<std::size_t>(target.FCurrent + 1)]->IsRelatedTo(object);
}

std::vector<WideString> TGdCommandManager::ListUndo() const
{
    const TGdCommandManager& target = Target();
    std::vector<WideString> descriptions;
    for (int i = target.FCurrent; i >= 0; --i)
        descriptions.push_back(target.FCommands[static_cast<std::size_t>(i)]->GetDescription());
    return descriptions;
}

std::vector<WideString> TGdCommandManager::ListRedo() const
{
    const TGdCommandManager& target = Target();
    std::vector<WideString> descriptions;
    for (auto i = static_cast<std::size_t>(target.FCurrent + 1); i < target.FCommands.size(); ++i)
        descriptions.push_back(target.FCommands[i]->GetDescription());
    return descriptions;
}

bool TGdCommandManager::InCompound() const { return !Target().FCompoundStack.empty(); }

void TGdCommandManager::RemoveCommandsOf(const void* object)
{
    TGdCommandManager& target = Target();
    // Walks from the end, so erasing does not shift indices still to be visited. FCurrent moves
    // down when the erased command was at or before it: with FCurrent 2, erasing index 1 leaves
    // FCurrent 1.
    for (int i = static_cast<int>(target.FCommands.size()) - 1; i >= 0; --i) {
        if (!target.FCommands[static_cast<std::size_t>(i)]->IsRelatedTo(object)) continue;
        target.FCommands.erase(target.FCommands.begin() + i);
        if (i <= target.FCurrent) --target.FCurrent;
    }
    // An open compound stays (the caller still closes it); its related children go.
    const auto isOpen = [&target](const TGdGridCommand& command) {
        return std::find(target.FCompoundStack.begin(), target.FCompoundStack.end(), &command) !=
               target.FCompoundStack.end();
    };
    for (TGdCompoundCommand* open : target.FCompoundStack)
        open->RemoveChildren([&](const TGdGridCommand& child) { return !isOpen(child) && child.IsRelatedTo(object); });
}
