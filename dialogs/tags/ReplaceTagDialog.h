#pragma once
// TReplaceTagDialog: the "Find and Replace" dialog of the Replace Tags
// command. The user picks a scope (all windows, the chosen graphics, the
// entire project) and what to replace: a control engine, an item name, a
// table element or bit index (either a value, or for the chosen graphics
// an offset added to every index), a refresh group, or a piece of text in
// tag names and object texts. OK leaves the request in the dialog's
// request fields, which the command reads after the dialog has closed.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "owl/UpDown.h"
#include "tags/ReplaceTagRequest.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <string>
#include <vector>

class TController;
class TTagList;

class TReplaceTagDialog : public TMMIDialog, public TReplaceTagRequest {
  public:
    // MainWindow becomes the parent when the parent is the main frame.
    explicit TReplaceTagDialog(owl::TWindow* parent);
    ~TReplaceTagDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TReplaceTagDialog"; }
    // Reads what the search needs into the request; a refused field keeps
    // the dialog open. An Entire Project run is confirmed last.
    bool CanClose() override;
    // Shows the "Find what" and "Replace with" controls of the search, with
    // their validators, and the offset or exact-text options.
    virtual void UpdateControls();

    // The main frame that opened the dialog, null when another window did:
    // the frame's active draw window's chosen graphics decide the scope the
    // dialog opens on.
    owl::TWindow* MainWindow;

  protected:
    // The tag index rebuilt when empty, the engine lists filled, the scope
    // and the control-engine search chosen.
    void SetupWindow() override;

  private:
    // The engine and item type that an entry of the tag list stands for.
    struct TItemRecord {
        int EngineId;
        int ItemType;
    };

    void CmAllWindows();
    void CmChosenGraphics();
    void CmEntireProject();
    // The index searches are for the chosen graphics only: the other scopes
    // grey them and move a choice of one to the control-engine search.
    void LeaveIndexSearches();
    void CmControlEngine();
    void CmItemName();
    void CmTableIndex();
    void CmBitIndex();
    void CmRefreshGroup();
    void CmExactText();
    // The index searches start with the offset at 0 within its range.
    void ChooseIndexSearch(int search, int offsetLimit);
    // While Everywhere is checked the other two options are cleared and
    // greyed, their states kept to be given back when it is unchecked.
    void ToggleEverywhere();
    void EnFindNumberChange();
    void EnReplaceNumberChange();
    // Offset mode is chosen by leaving the number fields empty: the offset
    // controls are enabled only while the field just typed in is.
    void EnableOffsetBy(const owl::TEdit& field);

    // Every tag of every engine as "engine:tag" with its engine and item
    // type; the replacement list stays empty until a tag is selected.
    void FillTagLists();
    // The tags of the selected tag's engine and item type.
    void FillReplacementTags();
    // An entry of a tag list: "engine:tag", its sort key and the record it
    // stands for.
    struct TTagEntry {
        std::wstring Text;
        std::string Key;
        const TItemRecord* Record;
    };
    static void CollectTagEntries(const TController& engine, const TTagList& tags,
                                  const TItemRecord& record, std::vector<TTagEntry>& entries);
    // Sorts the entries as the sorted list would and appends them in that
    // order: a sorted insert one at a time searches the list for each entry.
    static void FillTagList(owl::TComboBox& list, std::vector<TTagEntry>& entries);

    // The search's fields read into the request; false after a refusal.
    bool ReadSearch();
    TController* SelectedEngine(const owl::TComboBox& list) const;
    // The selected tag's item name (the entry's text after the engine).
    static void ReadTagName(const owl::TComboBox& list, char (&name)[MaxText + 1]);
    // The offset when the offset controls are enabled, else both numbers
    // within 0..maximum.
    bool ReadIndexes(int& find, int& replace, int& offset, int maximum, const char* findTitle,
                     const char* replaceTitle);
    bool ReadNumbers(int& find, int& replace, int maximum, const char* findTitle,
                     const char* replaceTitle);
    bool ReadExactText();
    // The edit's text, as typed (UTF-16), else as 8-bit text converted;
    // false, after a balloon at the edit, when it holds none.
    bool ReadText(HWND edit, wchar_t (&wide)[MaxText + 1], char (&narrow)[MaxText + 1],
                  const char* missingText);
    void ShowRefusal(HWND control, const char* title, const char* text) const;

    // The frame's active draw window has graphics chosen.
    bool HasChosenGraphics() const;
    void ShowControl(int id, bool shown) const;
    void EnableControl(int id, bool enabled) const;

    owl::TRadioButton ChosenGraphics;
    owl::TRadioButton EntireProject;
    owl::TComboBox FindEngines;
    owl::TComboBox ReplaceEngines;
    owl::TEdit FindNumber;
    owl::TEdit ReplaceNumber;
    HWND FindTextEdit = nullptr;
    HWND ReplaceTextEdit = nullptr;
    owl::TEdit Offset;
    owl::TUpDown OffsetUpDown;
    owl::TStatic OffsetLabel;
    owl::TComboBox FindTags;
    owl::TComboBox ReplaceTags;
    owl::TCheckBox TagsCheck;
    owl::TCheckBox ObjectsCheck;
    owl::TCheckBox EverywhereCheck;
    // One record per engine and item type listed; the entries point at them.
    std::vector<std::unique_ptr<TItemRecord>> ItemRecords;

    DECLARE_RESPONSE_TABLE(TReplaceTagDialog);
};
