#pragma once
// TTagDialog: the full tag picker. It edits a control-engine tag in place:
// the caller hands it a copy and keeps the copy only when the dialog ends
// with OK. The user picks an engine, an item type and an item of the engine's
// strategy from three lists, then a field, a table element or range, a bit
// and the refresh group. What is offered follows the value types the caller
// accepts and the program-wide selection modes (TagSelectionModes.h), which
// the caller sets before it opens the picker.

#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/ListBox.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <vector>

class TIndexBitSet;
class TQuelan200Tag;
class TStrategyTypeLists;

class TTagDialog : public TMMIDialog {
  public:
    // allowedTypes: the value types (TValueType codes) the caller accepts;
    // it stays the caller's, and the picker may widen or replace it while
    // it runs. noRefreshGroup greys the refresh-group choice; rangesAllowed
    // offers table ranges; offerInteger64Table lists "Integer 64 Table";
    // lockTableElement keeps the element of tables from being typed. The
    // sixth argument is not used. The caption and the discrete and value
    // selection modes follow from the allowed types.
    TTagDialog(owl::TWindow* parent, TQuelan200Tag* editedTag, TIndexBitSet* allowedTypes,
               int noRefreshGroup, int rangesAllowed, int unused, int offerInteger64Table,
               int lockTableElement);
    ~TTagDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TTagDialog"; }
    // Checks the selection, element, bit and range in that order and stores
    // them in the edited tag; a refusal names the field at its control and
    // keeps the dialog open.
    bool CanClose() override;

    // The item selected in the item-name list becomes the edited tag's
    // binding, keeping its engine and refresh group.
    virtual void SelectItemFromList();

  protected:
    void SetupWindow() override;

  private:
    // The strategy object of an entry of the item-name list (entry for
    // entry), with the field that made it acceptable (-1 when its own value
    // type is).
    struct TListedItem {
        const TQuelan200Tag* Object;
        int FieldKind;
    };
    // The bounds an element or range start is read within.
    struct TIndexLimits {
        unsigned long Low;
        unsigned long High;
        bool ExtendedScratchpad;
        // The table's last element index; -1 for none (no limit).
        int LastIndex;
    };

    // Checks the edited tag against its engine's strategy, reports what
    // changed, and records whether the tag is resolved (known in it).
    void CheckTagOnOpen();
    // The strategy's part of that check: the tag refreshed from its object,
    // and what changed told.
    void CheckTagInStrategy();
    // Shows the report of a problem of the edited tag, unless it is the one
    // shown last: the check runs again after every selection, and a problem
    // the user has not yet mended is told once.
    void ReportTagProblem(const std::string& text, int captionId, UINT style);
    // Brings the lists and edits up to the edited tag after a selection,
    // compared with what they showed (the working tag).
    void UpdateControls();
    void OnEngineChanged();
    void OnItemTypeChanged();
    void FillItemTypeList();
    bool ListsItemType(int type, const TQuelan200Tag& first) const;
    void FillItemNameList();
    void FillFieldCombo();
    // Whether the field combo leaves the offered field out.
    bool SkipsField(int field) const;
    void ShowTagValues();
    void FillRefreshGroupCombo();
    void SelectRefreshGroup();
    // The list scrolls sideways as far as its widest entry needs.
    void FitListWidth(owl::TListBox& list) const;
    // A value picker of a high-density type also takes discretes.
    void AllowHighDensityDiscretes();
    void SetIndexLabels();
    void EnableEditsByItemType();
    // Empties and greys the element, bit and range edits.
    void ClearIndexEdits();
    // The edited tag starts over unbound with the engine (and item type),
    // keeping its refresh group.
    void Unbind(int engineId, int itemType);

    // The value type of the object is one the caller accepts, with the
    // field given in place of its own.
    bool Allows(const TQuelan200Tag& object, int field) const;
    bool Allows(const TQuelan200Tag& object) const;
    TIndexLimits IndexLimits() const;

    bool CheckElement(const TIndexLimits& limits);
    bool CheckBit();
    bool CheckRangeStart(const TIndexLimits& limits);
    bool CheckRangeCount(const TIndexLimits& limits);
    // The edit's unsigned number within low..high into target; false after
    // the reader's refusal at the edit.
    bool ReadIndex(owl::TEdit& edit, int titleId, unsigned long low, unsigned long high,
                   int& target);
    // Shows the error balloon at the control and gives it the focus;
    // answers false, a refusal.
    bool Refuse(owl::TWindow& control, const char* title, const char* text);

    void OnEngineListSelected();
    void OnItemTypeListSelected();
    void OnItemNameSelected();
    void OnFieldSelected();
    void OnRefreshGroupSelected();
    void OnElementChanged();
    void OnBitChanged();
    void OnStartChanged();
    void OnCountChanged();

    TIndexBitSet* Allowed;
    owl::TListBox Engines;
    owl::TListBox ItemTypes;
    owl::TListBox ItemNames;
    owl::TEdit Bit;
    owl::TStatic RefreshLabel;
    owl::TComboBox RefreshGroups;
    owl::TEdit Element;
    owl::TComboBox Fields;
    owl::TEdit StartIndex;
    owl::TEdit ElementCount;
    owl::TStatic BitLabel;
    owl::TStatic ElementLabel;
    // What the controls last showed.
    std::unique_ptr<TQuelan200Tag> Working;
    TQuelan200Tag* Edited;
    TStrategyTypeLists* TypeLists = nullptr;
    std::vector<TListedItem> Items;
    bool Resolved = false;
    // The tag as the last check of it against the strategy found and left
    // it, when the check changed nothing, and the answer it gave.
    std::unique_ptr<TQuelan200Tag> LastChecked;
    bool LastCheckResolved = false;
    std::string LastTagReport;
    bool NoRefreshGroup;
    bool RangesAllowed;
    bool WriteModeOnOpen;
    bool OfferInteger64Table;
    bool LockTableElement;

    DECLARE_RESPONSE_TABLE(TTagDialog);
};
