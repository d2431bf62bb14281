// The editor's undo history: adding with the discard list and the limit,
// the Undo and Redo loops, taking back the last record, the menu texts and
// the history-wide replacement of a graphic.

#include "editor/UndoManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A record that writes what is done to it into the log, under its label.
class LoggedRecord : public UndoNode {
  public:
    LoggedRecord(Log& log, std::string label, unsigned char flag = 1, const char* name = nullptr)
        : UndoNode(flag, name != nullptr ? name : label.c_str()), Calls(log),
          Label(std::move(label))
    {}
    ~LoggedRecord() override { Calls.push_back("delete " + Label); }
    void Undo() override { Calls.push_back("undo " + Label); }
    void Redo() override { Calls.push_back("redo " + Label); }
    void ReplaceObjectReference(TGraphic* old, TGraphic* replacement) override
    {
        if (old == Held)
            Held = replacement;
    }
    bool ReplacesProjectObjects() const override { return Replaces; }

    const std::string& GetLabel() const { return Label; }
    TGraphic* Held = nullptr;
    bool Replaces = false;

  private:
    Log& Calls;
    std::string Label;
};

template <class TContainer>
std::string LabelsOf(const TContainer& records)
{
    std::string text;
    for (const UndoNode* record : records)
        text += (text.empty() ? "" : " ") + static_cast<const LoggedRecord*>(record)->GetLabel();
    return text;
}

std::string Join(const Log& log)
{
    std::string text;
    for (const std::string& line : log)
        text += (text.empty() ? "" : ", ") + line;
    return text;
}

// Runs a script of words on a manager: "+a" adds a record a, "+a~" one
// with the flag clear, "+a!" and "+a!~" such records that replace project
// objects; "u" undoes, "r" redoes, "d" drops the last record,
// "off" disables the manager, "on" enables it, "+0" adds a null record.
void RunScript(TUndoManager& manager, Log& log, const std::string& script)
{
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        if (word == "u")
            manager.Undo();
        else if (word == "r")
            manager.Redo();
        else if (word == "d")
            manager.DropLast();
        else if (word == "off")
            manager.Disable();
        else if (word == "on")
            manager.Enable();
        else if (word == "+0")
            manager.Add(nullptr);
        else {
            const bool flagClear = word.back() == '~';
            if (flagClear)
                word.pop_back();
            const bool replaces = word.back() == '!';
            if (replaces)
                word.pop_back();
            auto* record = new LoggedRecord(log, word.substr(1), flagClear ? 0 : 1);
            record->Replaces = replaces;
            manager.Add(record);
        }
    }
}

} // namespace

// After each script: the undo list oldest first, the redo stack from the
// bottom, the discard list in its order, and what was done to the records.
TEST(UndoManager, ScriptsLeaveTheContainersAndCallTheRecords)
{
    struct Case {
        const char* What;
        int Limit;
        const char* Script;
        const char* UndoList;
        const char* RedoStack;
        const char* Discarded;
        const char* Calls;
        bool Truncated;
    };
    const Case cases[] = {
        {"Undo and Redo on empty containers", 50, "u r", "", "", "-", "", false},
        {"Undo, Redo, Undo of one record", 50, "+a u r u", "", "a", "", "undo a, redo a, undo a",
         false},
        {"each step moves one record", 50, "+a +b u u r", "a", "b", "", "undo b, undo a, redo a",
         false},
        {"an Add after two Undos sets the redo records aside", 50, "+a +b +c u u +d", "a d", "",
         "b c", "undo c, undo b", false},
        {"the next Add deletes what was set aside", 50, "+a +b u +c +d", "a c d", "", "",
         "undo b, delete b", false},
        {"DropLast deletes the newest and restores the redo stack", 50, "+a +b +c u u +d d", "a",
         "c b", "", "undo c, undo b, delete d", false},
        {"Redo after DropLast redoes in the former order", 50, "+a +b +c u u +d d r r", "a b c", "",
         "", "undo c, undo b, delete d, redo b, redo c", false},
        {"the limit drops the oldest", 3, "+a +b +c +d", "b c d", "", "", "delete a", true},
        {"the limit counts only the undo list", 3, "+a +b +c u +d", "a b d", "", "c", "undo c",
         false},
        {"Undo runs back to the record with the flag", 50, "+a +b +c~ u", "a", "c b", "",
         "undo c, undo b", false},
        {"Undo stops at the record with the flag or an empty list", 50, "+a~ +b +c~ u u", "",
         "c b a", "", "undo c, undo b, undo a", false},
        {"Redo stops at the record with the flag", 50, "+a +b +c~ u r", "a b", "c", "",
         "undo c, undo b, redo b", false},
        {"trimming keeps going while the newest lacks the flag", 3, "+a +b +c~ +d", "d", "", "",
         "delete a, delete b, delete c", true},
        {"a refused record is deleted", 50, "+a off +b on +0 +c", "a c", "", "", "delete b", false},
        {"a limit of 0 refuses every record", 0, "+a", "", "", "-", "delete a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Log log;
        TUndoManager manager(c.Limit);
        RunScript(manager, log, c.Script);
        EXPECT_EQ(LabelsOf(manager.GetUndoList()), c.UndoList);
        EXPECT_EQ(LabelsOf(manager.GetRedoStack()), c.RedoStack);
        const TUndoManager::TDiscardList* discarded = manager.GetDiscardList();
        EXPECT_EQ(discarded != nullptr ? LabelsOf(*discarded) : "-", c.Discarded);
        EXPECT_EQ(Join(log), c.Calls);
        EXPECT_EQ(manager.IsTruncated(), c.Truncated);
        EXPECT_EQ(manager.CanUndo(), *c.UndoList != '\0');
        EXPECT_EQ(manager.CanRedo(), *c.RedoStack != '\0');
    }
}

// With every record an action, the 51st record of a history of 50 deletes
// the oldest.
TEST(UndoManager, TheFiftyFirstRecordDeletesTheOldest)
{
    Log log;
    TUndoManager manager(50);
    for (int i = 1; i <= 50; ++i)
        manager.Add(new LoggedRecord(log, std::to_string(i)));
    EXPECT_FALSE(manager.IsTruncated());
    EXPECT_TRUE(log.empty());

    manager.Add(new LoggedRecord(log, "51"));
    EXPECT_TRUE(manager.IsTruncated());
    ASSERT_EQ(manager.GetUndoList().size(), 50u);
    EXPECT_EQ(static_cast<LoggedRecord*>(manager.GetUndoList().front())->GetLabel(), "2");
    EXPECT_EQ(Join(log), "delete 1");
}

// Every record goes with the manager, wherever it is: the undo list from
// the oldest, the records set aside, then the redo stack from its bottom.
TEST(UndoManager, DestroyingDeletesTheRecordsOfEveryContainer)
{
    Log log;
    {
        TUndoManager manager(50);
        RunScript(manager, log, "+x +a +b +c u u +d u u");
        ASSERT_EQ(LabelsOf(*manager.GetDiscardList()), "b c");
        ASSERT_EQ(LabelsOf(manager.GetRedoStack()), "d a");
        log.clear();
    }
    EXPECT_EQ(Join(log), "delete x, delete c, delete b, delete d, delete a");
}

// "Undo <name>\tCtrl+Z" and "Redo <name>\tCtrl+Y"; a record without a name
// leaves the text built last.
TEST(UndoManager, MenuTextsNameTheNextRecord)
{
    Log log;
    TUndoManager manager(50);
    manager.Add(new LoggedRecord(log, "a", 1, "Configure Sounds"));
    EXPECT_STREQ(manager.GetUndoMenuText(), "Undo Configure Sounds\tCtrl+Z");
    manager.Add(new LoggedRecord(log, "b", 1, ""));
    EXPECT_STREQ(manager.GetUndoMenuText(), "Undo Configure Sounds\tCtrl+Z");
    manager.Add(new LoggedRecord(log, "c", 1, "Move"));
    EXPECT_STREQ(manager.GetUndoMenuText(), "Undo Move\tCtrl+Z");

    manager.Undo();
    EXPECT_STREQ(manager.GetRedoMenuText(), "Redo Move\tCtrl+Y");
    manager.Undo();
    EXPECT_STREQ(manager.GetRedoMenuText(), "Redo Move\tCtrl+Y");
    EXPECT_STREQ(manager.GetUndoMenuText(), "Undo Configure Sounds\tCtrl+Z");
}

// The replacement reaches the records of the undo list, of the redo stack
// and of the discard list, and no record that refers to another graphic.
TEST(UndoManager, ReplaceObjectReachesEveryContainer)
{
    Log log;
    TUndoManager manager(50);
    RunScript(manager, log, "+a +b +c u u +d u");
    // Three distinct addresses stand for graphics; no record reads them.
    char places[3] = {};
    TGraphic* const old = reinterpret_cast<TGraphic*>(&places[0]);
    TGraphic* const other = reinterpret_cast<TGraphic*>(&places[1]);
    TGraphic* const replacement = reinterpret_cast<TGraphic*>(&places[2]);
    std::vector<LoggedRecord*> records;
    for (UndoNode* record : manager.GetUndoList())
        records.push_back(static_cast<LoggedRecord*>(record));
    for (UndoNode* record : manager.GetRedoStack())
        records.push_back(static_cast<LoggedRecord*>(record));
    for (UndoNode* record : *manager.GetDiscardList())
        records.push_back(static_cast<LoggedRecord*>(record));
    ASSERT_EQ(records.size(), 4u);
    for (LoggedRecord* record : records)
        record->Held = old;
    records.front()->Held = other;

    manager.ReplaceObject(old, replacement);
    EXPECT_EQ(records.front()->Held, other);
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ(records[i]->Held, replacement) << records[i]->GetLabel();
}

// Whether the next Undo, and the next Redo, would run a record that replaces
// project objects: only the records of that one action count.
TEST(UndoManager, TellsWhetherTheNextActionReplacesProjectObjects)
{
    struct Case {
        const char* Script;
        bool Undo;
        bool Redo;
    };
    const Case cases[] = {
        {"", false, false},         {"+a", false, false},      {"+a!", true, false},
        {"+a! +b", false, false},   {"+a! +b~", true, false},  {"+a +b!~", true, false},
        {"+a! u", false, true},     {"+a! +b u", true, false}, {"+a! +b u u", false, true},
        {"+a! +b~ u", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        Log log;
        TUndoManager manager(50);
        RunScript(manager, log, c.Script);
        EXPECT_EQ(manager.NextUndoReplacesProjectObjects(), c.Undo);
        EXPECT_EQ(manager.NextRedoReplacesProjectObjects(), c.Redo);
    }
}
