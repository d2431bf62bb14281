#pragma once
// TSoundConfigDialog: "Sound Configuration", one entry of a sound list: its
// name, its sound file and where the file is looked for (as given, in the
// project folder, or relative to it), the trigger that starts it, and a
// play count or the trigger that stops it.
//
// The dialog works on the entry it is given, which the sound list dialog
// hands in new or as a clone: the triggers change as their own dialogs are
// accepted, the other fields at OK, from the first check on, even when a
// later check refuses. The caller drops the entry on Cancel.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <string>

class TSoundItem;
class TSoundList;

namespace daskel {
class TFile;
}

class TSoundConfigDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 79880;
    static constexpr int AddMode = 0;
    static constexpr int ModifyMode = 1;

    // The list (for the name test), the entry and the project file, whose
    // folder is the project folder, stay the caller's. In modify mode the
    // entry's name is the one it may keep.
    TSoundConfigDialog(owl::TWindow* parent, TSoundList* list, TSoundItem* item, int modify,
                       daskel::TFile* projectFile);

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "TSoundConfigDialog"; }
    // The name, the file, the start trigger and the stop: a name no other
    // entry has, a file, a configured start trigger, and a play count of 0
    // to 2147483647 or a configured stop trigger.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The file as the project-directory box says: its name alone, or its
    // full path; then the relative form when the entry keeps one.
    void ShowFile();
    // The relative box ticked shows the path relative to the project
    // folder and locks the field; cleared, the full path again.
    void MakeRelative();
    // The relative box is offered only for a file field with a text.
    void OnFileChanged();
    void Browse();
    void EditStartTrigger();
    void EditStopTrigger();
    // The trigger dialog on a copy of the entry's trigger of the key; OK
    // enables the copy and puts it back.
    void EditTrigger(int key);
    void ShowTrigger(int key);

    std::string ProjectFolder() const;
    // The file field's text, up to the characters it holds.
    std::string FileFieldText() const;
    void ShowFileText(const char* text);
    void ShowRefusal(int controlId, const char* text);
    bool TriggerIsConfigured(int key) const;

    TSoundList& List;
    TSoundItem& Item;
    daskel::TFile& ProjectFile;
    // The entry's name when the dialog opened on an existing entry.
    std::wstring InitialName;
    owl::TCheckBox ProjectDirectoryBox;
    owl::TCheckBox RelativeBox;
    owl::TRadioButton PlayCountRadio;
    owl::TRadioButton StopTriggerRadio;
    owl::TEdit RepeatCountEdit;

    DECLARE_RESPONSE_TABLE(TSoundConfigDialog);
};
