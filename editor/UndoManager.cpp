#include "editor/UndoManager.h"

#include "owl/Except.h"

#include <cstring>
#include <new>

namespace {

// The record is out of every container while its step runs, as the records
// expect of a history walk made from inside the step; a step that throws
// leaves it where it was.
template <class TFrom, class TTo, class TStep>
void MoveOneRecord(TFrom& from, TTo& to, TStep step, bool& boundary)
{
    UndoNode* record = from.back();
    from.pop_back();
    try {
        step(*record);
    } catch (...) {
        from.push_back(record);
        throw;
    }
    to.push_back(record);
    boundary = record->GetFlag() != 0;
}

// The records that one Undo or Redo moves: from the back of the container
// up to the first one that ends an action.
template <class TContainer>
bool ActionReplacesProjectObjects(const TContainer& records)
{
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if ((*record)->ReplacesProjectObjects())
            return true;
        if ((*record)->GetFlag() != 0)
            return false;
    }
    return false;
}

} // namespace

UndoNode::UndoNode(unsigned char flag, const char* name) : Flag(flag)
{
    if (name == nullptr || *name == '\0')
        return;
    try {
        const std::size_t size = std::strlen(name) + 1;
        Name = std::make_unique<char[]>(size);
        std::memcpy(Name.get(), name, size);
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
}

UndoNode::~UndoNode() = default;

const char* UndoNode::GetName() const { return Name != nullptr ? Name.get() : ""; }

void UndoNode::ReplaceObjectReference(TGraphic*, TGraphic*) {}

bool UndoNode::ReplacesProjectObjects() const { return false; }

TUndoManager::TUndoManager(int limit) : Limit(limit)
{
    try {
        UndoList = std::make_unique<TUndoList>();
        RedoStack = std::make_unique<TRedoStack>();
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
}

// The undo list from the oldest, then the records Add set aside, then the
// redo records in the order Add would delete them: the bottom of the stack
// first.
TUndoManager::~TUndoManager()
{
    for (UndoNode* record : *UndoList)
        delete record;
    DeleteDiscarded();
    for (UndoNode* record : *RedoStack)
        delete record;
}

void TUndoManager::DeleteDiscarded()
{
    if (DiscardList == nullptr)
        return;
    while (!DiscardList->empty()) {
        delete DiscardList->back();
        DiscardList->pop_back();
    }
    DiscardList.reset();
}

// The former discard list is deleted; the redo records, the top first, make
// the new one.
void TUndoManager::SetRedoAside()
{
    DeleteDiscarded();
    DiscardList = std::make_unique<TDiscardList>();
    DiscardList->reserve(RedoStack->size());
    while (!RedoStack->empty()) {
        DiscardList->push_back(RedoStack->back());
        RedoStack->pop_back();
    }
}

void TUndoManager::Add(UndoNode* record)
{
    if (record == nullptr || Enabled == 0 || Limit <= 0) {
        delete record;
        return;
    }
    std::unique_ptr<UndoNode> entering(record);
    SetRedoAside();
    if (UndoList->size() >= std::size_t(Limit)) {
        while (!UndoList->empty()) {
            if (UndoList->size() < std::size_t(Limit) && UndoList->back()->GetFlag() != 0)
                break;
            delete UndoList->front();
            UndoList->pop_front();
        }
        Truncated = 1;
    }
    UndoList->push_back(record);
    entering.release();
}

void TUndoManager::Undo()
{
    bool boundary = false;
    while (!boundary && !UndoList->empty())
        MoveOneRecord(
            *UndoList, *RedoStack, [](UndoNode& record) { record.Undo(); }, boundary);
}

void TUndoManager::Redo()
{
    bool boundary = false;
    while (!boundary && !RedoStack->empty())
        MoveOneRecord(
            *RedoStack, *UndoList, [](UndoNode& record) { record.Redo(); }, boundary);
}

bool TUndoManager::CanUndo() const { return !UndoList->empty(); }

bool TUndoManager::CanRedo() const { return !RedoStack->empty(); }

bool TUndoManager::NextUndoReplacesProjectObjects() const
{
    return ActionReplacesProjectObjects(*UndoList);
}

bool TUndoManager::NextRedoReplacesProjectObjects() const
{
    return ActionReplacesProjectObjects(*RedoStack);
}

const char* TUndoManager::MenuText(std::string& text, const UndoNode& record, const char* verb,
                                   const char* key)
{
    const char* name = record.GetName();
    if (*name != '\0')
        text = std::string(verb) + name + key;
    return text.c_str();
}

const char* TUndoManager::GetUndoMenuText()
{
    return MenuText(UndoMenuText, *UndoList->back(), "Undo ", "\tCtrl+Z");
}

const char* TUndoManager::GetRedoMenuText()
{
    return MenuText(RedoMenuText, *RedoStack->back(), "Redo ", "\tCtrl+Y");
}

// The discard list holds the redo records the top first: taken from its back
// end, they go onto the stack in their former order.
void TUndoManager::DropLast()
{
    if (!UndoList->empty()) {
        delete UndoList->back();
        UndoList->pop_back();
    }
    if (DiscardList == nullptr)
        return;
    RedoStack->reserve(RedoStack->size() + DiscardList->size());
    while (!DiscardList->empty()) {
        RedoStack->push_back(DiscardList->back());
        DiscardList->pop_back();
    }
}

void TUndoManager::ReplaceObject(TGraphic* old, TGraphic* replacement)
{
    for (UndoNode* record : *UndoList)
        record->ReplaceObjectReference(old, replacement);
    for (UndoNode* record : *RedoStack)
        record->ReplaceObjectReference(old, replacement);
    if (DiscardList != nullptr)
        for (UndoNode* record : *DiscardList)
            record->ReplaceObjectReference(old, replacement);
}
