#pragma once
// TSoundListDialog: "Sounds", the entries of a sound list by name in a
// sorted list box, each line's item data the entry's id, so a line finds
// its entry wherever the sort puts it. Add runs the sound configuration
// dialog on a new entry, Modify on a clone, Delete asks first; every
// change goes into the list at once, which the caller hands in as a copy
// and installs or drops.
//
// The dialog can be resized, down to four OK buttons wide and eight high;
// the editing buttons follow the right edge, the closing buttons the
// bottom, and the list takes the rest. As it closes it writes its window
// rectangle to "SoundPos".
//
// Run modally from the Configure menu, or modeless by Find Tag on a clone
// of the project's list (TFindListDialog).

#include "dialogs/tags/FindListDialogWindow.h"
#include "ui/IdListBox.h"
#include "ui/MMIDialog.h"

#include <windows.h>

class TSoundItem;
class TSoundList;

namespace daskel {
class TFile;
}

class TSoundListDialog : public TFindListDialogWindow {
  public:
    static constexpr int HelpContext = 78851;

    // The list and the project file, whose folder is the project folder,
    // stay the caller's.
    TSoundListDialog(owl::TWindow* parent, TSoundList* list, daskel::TFile* projectFile);
    ~TSoundListDialog() override;

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "TSoundListDialog"; }
    // Closing is never refused: the entry dialog checked every change.
    bool CanClose() override { return true; }

    // Selects the first line holding the entry's id, Modify and Delete on
    // as a click turns them on; nothing when no line holds it or there is
    // no entry.
    void SelectById(const TSoundItem* item);

    // Find Tag's view of the modeless dialog; the item is the entry's id.
    void SelectItem(int item) override;

    // Makes this dialog Find Tag's dialog of the sounds.
    static void RegisterWithFindTag();

  protected:
    void SetupWindow() override;

  private:
    // The entry's line, placed by the sort; its index.
    int AddLine(const TSoundItem& item);
    void EnableEditing(bool enable);
    void ShowRefusal(int controlId, const char* title, const char* text) const;

    void LbnSelChange();
    void Add();
    void Modify();
    void Delete();
    void EvSize(UINT type, int width, int height);
    LRESULT EvGetMinMaxInfo(WPARAM, LPARAM lParam);
    void EvDestroy();

    TSoundList& List;
    daskel::TFile& ProjectFile;
    TIdListBox Lines;
    // The client rectangle of the last layout; empty before the set-up.
    RECT LaidOut = {};
    bool SetUp = false;

    DECLARE_RESPONSE_TABLE(TSoundListDialog);
};
