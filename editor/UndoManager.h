#pragma once
// The editor's undo history and the base of every undo record.
//
// Each user action the editor can take back is one record: the recorders of
// the main frame build it (copying whatever its undo needs) and hand it to
// the history, which owns it from then on. Undo moves the newest record to
// the redo stack and calls its Undo; Redo moves it back and calls its Redo.
// A new record sets the redo records aside on a discard list, where they
// stay until the next record, so that a recorder whose action turned out to
// change nothing can take its record back and leave Redo as it was.

#include <deque>
#include <memory>
#include <string>
#include <vector>

class TGraphic;

class UndoNode {
  public:
    // The flag marks the record that ends an action (every recorder sets
    // it); an empty name is kept as none.
    UndoNode(unsigned char flag, const char* name);
    virtual ~UndoNode();
    UndoNode(const UndoNode&) = delete;
    UndoNode& operator=(const UndoNode&) = delete;

    virtual void Undo() {}
    virtual void Redo() {}
    // The action name; empty when there is none.
    virtual const char* GetName() const;
    // Makes the record refer to the replacement wherever it refers to the
    // old graphic, which is about to be deleted. Records that refer to no
    // graphics leave this alone.
    virtual void ReplaceObjectReference(TGraphic* old, TGraphic* replacement);
    // Whether Undo or Redo replaces objects the project holds (its lists,
    // its alarm-point database, its settings): whatever holds one of those
    // must let go of it first.
    virtual bool ReplacesProjectObjects() const;

    unsigned char GetFlag() const { return Flag; }

  private:
    unsigned char Flag;
    std::unique_ptr<char[]> Name;
};

class TUndoManager {
  public:
    using TUndoList = std::deque<UndoNode*>;
    using TRedoStack = std::vector<UndoNode*>;
    using TDiscardList = std::vector<UndoNode*>;

    // Enabled, not truncated, empty; out of memory raises
    // owl::TXOutOfMemory.
    explicit TUndoManager(int limit);
    // Deletes every record of the three containers.
    ~TUndoManager();
    TUndoManager(const TUndoManager&) = delete;
    TUndoManager& operator=(const TUndoManager&) = delete;

    // Enters a new action: the redo records go to the discard list (the
    // former discarded ones are deleted), the oldest records go when the
    // limit is reached, and the record goes to the back of the undo list. A
    // record refused (null, disabled, limit 0) is deleted here.
    void Add(UndoNode* record);
    // One action back or forward; nothing on an empty container.
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // Whether a record of the next Undo or Redo replaces project objects.
    bool NextUndoReplacesProjectObjects() const;
    bool NextRedoReplacesProjectObjects() const;
    // "Undo <name>\tCtrl+Z" for the newest record, "Redo <name>\tCtrl+Y"
    // for the record on top of the redo stack; a record without a name
    // leaves the text built last. Called only while CanUndo / CanRedo.
    const char* GetUndoMenuText();
    const char* GetRedoMenuText();

    bool IsEnabled() const { return Enabled != 0; }
    void Enable() { Enabled = 1; }
    void Disable() { Enabled = 0; }
    bool IsTruncated() const { return Truncated != 0; }

    TUndoList& GetUndoList() { return *UndoList; }
    TRedoStack& GetRedoStack() { return *RedoStack; }
    // Null until the first Add.
    TDiscardList* GetDiscardList() { return DiscardList.get(); }

    // Takes back the record the last Add entered: it is deleted, and the
    // redo records that Add set aside go back onto the redo stack.
    void DropLast();
    // Every record of the undo list, the redo stack and the discard list
    // that refers to the old graphic refers to the replacement instead.
    void ReplaceObject(TGraphic* old, TGraphic* replacement);

  private:
    // The redo records, the top first, replace the former discard list.
    void SetRedoAside();
    // The discard list's records from its back end, then the list.
    void DeleteDiscarded();
    // The verb, the record's name and the key, kept in text; a record
    // without a name leaves text as it was.
    static const char* MenuText(std::string& text, const UndoNode& record, const char* verb,
                                const char* key);

    unsigned char Enabled = 1;
    unsigned char Truncated = 0;
    int Limit;
    std::string UndoMenuText;
    std::string RedoMenuText;
    std::unique_ptr<TUndoList> UndoList;
    std::unique_ptr<TRedoStack> RedoStack;
    std::unique_ptr<TDiscardList> DiscardList;
};
