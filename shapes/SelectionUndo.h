#pragma once
// What the selection needs of the program's undo records. The undo system
// sits above the graphics and installs its recorder at start-up; until then
// (and in programs without undo) every change goes ahead unrecorded.

class TChosen;
class TGraphic;

// The flags of a recorded step: it starts a group (one Undo takes the group
// back), and a recorder short of memory asks the user whether to go on, or
// does not.
constexpr int UndoGroupStart = 1;
constexpr int UndoAsk = 1;
constexpr int UndoDoNotAsk = 0;

class TSelectionUndo {
  public:
    virtual ~TSelectionUndo() = default;
    // Records an undo step holding a copy of the selection under the label,
    // before an attribute-like change. groupFlag marks a change of the
    // selection as a whole; with ask, a recorder short of memory asks the
    // user whether to go on. Whether to go on with the change.
    virtual bool RecordAttributeChangeUndo(TChosen* selection, int groupFlag, const char* label,
                                           int ask) = 0;
    // Makes every undo record that refers to the old graphic refer to the
    // replacement, before the old graphic is deleted.
    virtual void ReplaceObjectInUndo(TGraphic* old, TGraphic* replacement) = 0;
};

// The program's recorder; null when none is installed. The caller keeps
// ownership.
TSelectionUndo* GetSelectionUndo();
void SetSelectionUndo(TSelectionUndo* undo);

// Through the installed recorder. Without one, recording answers true (go
// on) and replacing does nothing.
bool RecordAttributeChangeUndo(TChosen* selection, int groupFlag, const char* label, int ask);
void ReplaceObjectInUndo(TGraphic* old, TGraphic* replacement);
