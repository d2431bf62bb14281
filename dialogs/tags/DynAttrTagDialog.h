#pragma once
// TDynAttrTagDialog: the base of every dialog that edits an object bound to
// one control-engine tag (the attribute dialogs, the trend, SuperTrend and
// historic-log pens and points, the trigger). It owns the tag part of those
// dialogs: a read-only line with the tag's display text, a "?" button that
// opens the full tag picker on a copy of the tag, and an inline picker of
// three type-ahead combos (engine, item, field) that replaces the line
// while the user edits. It keeps the tag up to date, checks it before the
// dialog closes, and tells the attribute list that hosts the dialog of
// every change.
//
// Two presentations, switched by the tag line (TTagEdit): text mode (the
// line and its label shown, the picker hidden), in which the dialog opens,
// and combo mode. A click on the line enters combo mode; the "?" button's
// focus, OK or ApplyFieldText return to text mode and apply the picker.
// The tag in the slot is replaced only by the browse (OK of the full
// picker) and by a change of tag type; the field entry and the check on OK
// change it in place.
//
// A derived dialog enables the control-engine tag type, sets its value kind
// and calls ApplyValueKind, and answers its own help context.

#include "dialogs/tags/TagEdit.h"
#include "dynattr/TagValueKind.h"
#include "foundation/text/IndexBitSet.h"
#include "owl/Button.h"
#include "owl/ComboBox.h"
#include "owl/Static.h"
#include "ui/CompletionComboBox.h"
#include "ui/MMIDialog.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

class TQuelan200Tag;
class TTag;

class TDynAttrTagDialog : public TMMIDialog {
  public:
    // Tag types of the tag-type combo: index 0 is the control-engine tag;
    // the others make a plain tag and are never offered.
    static constexpr int TagTypeCount = 4;
    static constexpr int ControlEngineTagType = 0;
    static constexpr int HelpContext = 73729;

    // tagSlot is the edited object's tag member; the dialog replaces the tag
    // held there on a browse and on a change of tag type. pickerOption1 and
    // pickerOption2 go to the full picker (no refresh-group choice, table
    // ranges allowed); restrictedFields is the flag of the offered fields
    // when the display text is checked.
    TDynAttrTagDialog(owl::TWindow* parent, const char* templateName,
                      std::unique_ptr<TTag>& tagSlot, int pickerOption1, int pickerOption2,
                      int restrictedFields);
    ~TDynAttrTagDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrTagDialog"; }

    // Runs the set-up again, the derived dialog's with it, so that every
    // control shows the edited object anew: for an owner that changed the
    // object, or the tag in the slot, while the dialog shows it. An entry
    // pending in the inline picker is dropped and the tag line shown; the
    // owner is not told of a change.
    virtual void Refresh();
    // Writes the tag's display text into the tag line and selects its
    // engine, item and field in the picker.
    virtual void ShowTag();
    // The tag line switched to mode: back in text mode the owner is told.
    virtual void OnTagEditModeChanged(int mode);

    // The allowed value types and the field label after a change of the
    // value kind (Discrete, Current Value or String); refills the picker.
    void ApplyValueKind();
    // Applies a pending entry of the inline picker, returning to text mode.
    void ApplyFieldText() { ParseFieldText(); }
    // Whether the inline picker shows (combo mode) rather than the tag line,
    // whether or not the dialog itself is shown.
    bool IsPickerShown() const;
    // Tells the attribute list that hosts the dialog, when its parent is
    // one, that the attribute changed: marks it modified and has it mark
    // the row of the page it shows. Nothing while the dialog sets itself up.
    // A dialog that no list hosts puts its own notice in place.
    virtual void NotifyOwnerChanged();
    // In combo mode, applies the picker and stays open. Otherwise an empty
    // tag line is refused, and a changed line is checked; a tag that passes
    // takes its engine's name when it has none, and builds its item
    // addresses.
    bool CanClose() override;

  protected:
    // Notices stay off through the whole set-up, the derived dialogs' own
    // set-up included: nothing the user did changed the attribute yet.
    INT_PTR InitDialog() override;
    void SetupWindow() override;

    // The value types the picker offers from now on: a derived dialog's
    // ShowTag narrows them to what its value kind reads.
    void SetAllowedTypes(std::initializer_list<int> types);
    // Adds the value types to those the picker offers.
    void AllowTypes(std::initializer_list<int> types);
    // The value types the picker offers now: what OK checks the tag's type
    // against.
    const TIndexBitSet& GetAllowedTypes() const { return AllowedTypes; }
    // Offers the value types the value kind reads, without listing the items
    // again. A derived dialog whose value kind is known before its set-up
    // calls it first: the set-up then lists the engine's items once, and
    // ApplyValueKind finds them listed.
    void AllowValueKindTypes();
    // Back to the tag line from the inline picker, its entry dropped: what
    // a browse does before it opens the full picker.
    void LeaveInlinePicker();
    // The error balloon at one of the dialog's controls.
    void ShowBalloonAt(HWND control, const char* title, const char* text) const;
    // Opens the full tag picker on a copy of the tag and keeps the copy on
    // OK; a derived dialog may check what was chosen.
    virtual void CmBrowseTag();

    // Set by the derived dialog: which tag types it offers (only the
    // control-engine tag is ever offered) and how it reads the tag's value.
    std::array<int, TagTypeCount> TagTypeEnabled{};
    TTagValueKind ValueKind;

  private:
    friend class TTagEdit;

    // The inline picker's combos and their labels, shown in combo mode only.
    std::array<owl::TWindow*, 6> PickerControls();
    // The tag in the slot as a control-engine tag; null for another tag.
    TQuelan200Tag* EngineTag() const;

    // The project's engines into the engine combo, each with its id.
    void FillEngineCombo();
    // The engine's items whose value type is allowed, directly or through
    // one of their fields, each with its item type in ListedItemTypes.
    void FillItemCombo(int engineId);
    // The item type of an entry of the item combo; -1 for none.
    int ItemTypeAt(int entry) const;
    // The items of the engine selected; the tag's item selected again.
    void OnEngineSelected();
    // The fields of the item selected; the tag's field, or its index and
    // bit in the entry forms.
    void FillFieldCombo();
    // Applies the inline picker to the tag (combo mode only) and returns to
    // text mode.
    void ParseFieldText();
    void OnTagTypeChanged();
    void OnItemKillFocus();
    void OnEngineKillFocus();
    void OnItemEditChange();
    void OnComboDropDown();
    // Checks a display text against the project's engines and the engine's
    // strategy; the tag takes what it names when it passes. Every refusal
    // is shown.
    bool ValidateTagText(const char* text);
    void ShowInvalidTagChange();
    // With Shift, Ctrl and Alt held, a double click on the caption shows
    // the tag's engine id.
    LRESULT ShowEngineIdDiagnostic(WPARAM, LPARAM);
    LRESULT EvTagEditModeChanged(WPARAM mode, LPARAM);

    TIndexBitSet AllowedTypes;
    std::unique_ptr<TTag>& TagSlot;
    int PickerOption1;
    int PickerOption2;
    int RestrictedFields;
    // The tags of the tag types not in the slot; the slot's own type's
    // entry is empty.
    std::array<std::unique_ptr<TTag>, TagTypeCount> TagCache;

    TTagEdit TagEdit;
    owl::TButton BrowseButton;
    owl::TComboBox TagTypeCombo;
    TCompletionComboBox EngineCombo;
    TCompletionComboBox ItemCombo;
    TCompletionComboBox FieldCombo;
    owl::TStatic TagLabel;
    owl::TStatic EngineLabel;
    owl::TStatic ItemLabel;
    owl::TStatic FieldLabel;

    // The item type of each entry of the item combo, by entry. Kept here
    // rather than as the entries' item data: a list of thousands of items
    // with data costs a notice to the dialog for each entry it drops.
    std::vector<int> ListedItemTypes;
    // The engine and the allowed value types the item combo lists; the
    // list stands while both stay the same.
    int ListedEngineId = -1;
    TIndexBitSet ListedTypes;
    // The item type whose fields the field combo listed last; 0 for none.
    int ListedItemType = 0;
    bool SuppressNotices = false;

    DECLARE_RESPONSE_TABLE(TDynAttrTagDialog);
};
