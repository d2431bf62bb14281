#pragma once
// Shared by the sub-picture, selection and rubber-band tests: members that
// log their deletion and their turns, and a recording undo recorder
// installed for the test's lifetime.

#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "shapes/SelectionUndo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace selection_test {

// A rectangle that logs its name when deleted and keeps the turns it was
// given (Rotate calls); a clone carries the name and the turns over.
class LoggedMember : public TRectangle {
  public:
    LoggedMember(std::string name, int x1, int y1, int x2, int y2,
                 std::vector<std::string>* deleted = nullptr)
        : TRectangle(x1, y1, x2, y2, 1), Name(std::move(name)), Deleted(deleted)
    {}
    ~LoggedMember() override
    {
        if (Deleted != nullptr)
            Deleted->push_back(Name);
    }

    TGraphic* Clone() const override
    {
        auto* copy = new LoggedMember(Name, 0, 0, 0, 0, Deleted);
        copy->Assign(this);
        copy->Turns = Turns;
        return copy;
    }
    void Rotate(int degrees, const TMMIPoint* origin) override
    {
        Turns.push_back(degrees);
        TRectangle::Rotate(degrees, origin);
    }

    std::string Name;
    std::vector<int> Turns;

  private:
    std::vector<std::string>* Deleted;
};

// The members of a group, first to last.
inline std::vector<TGraphic*> MembersOf(const TPicture& group)
{
    std::vector<TGraphic*> members;
    for (int i = 0; i < group.GetCount(); ++i)
        members.push_back(group.At(i));
    return members;
}

// Records what the selection asks of the undo records and answers with
// Proceed. References stands for the graphics that older undo records
// hold: every replacement is applied to it.
class RecordingUndo : public TSelectionUndo {
  public:
    RecordingUndo() : Previous(GetSelectionUndo()) { SetSelectionUndo(this); }
    ~RecordingUndo() override { SetSelectionUndo(Previous); }
    RecordingUndo(const RecordingUndo&) = delete;
    RecordingUndo& operator=(const RecordingUndo&) = delete;

    bool RecordAttributeChangeUndo(TChosen* selection, int groupFlag, const char* label,
                                   int ask) override
    {
        Labels.emplace_back(label);
        Selections.push_back(selection);
        RecordedMembers.push_back(MembersOf(*selection));
        GroupFlags.push_back(groupFlag);
        Asks.push_back(ask);
        return Proceed;
    }
    void ReplaceObjectInUndo(TGraphic* old, TGraphic* replacement) override
    {
        std::replace(References.begin(), References.end(), old, replacement);
    }

    bool Proceed = true;
    std::vector<std::string> Labels;
    std::vector<TChosen*> Selections;
    // The selection's members when each step was recorded.
    std::vector<std::vector<TGraphic*>> RecordedMembers;
    std::vector<int> GroupFlags;
    std::vector<int> Asks;
    std::vector<TGraphic*> References;

  private:
    TSelectionUndo* Previous;
};

} // namespace selection_test
