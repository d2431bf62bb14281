#pragma once
// TEngineAttrDialog: what the editors of the engine-driven attributes share
// over the tag part of TDynAttrTagDialog. The caption comes from a string
// id or the template; the editor's ShowTag override enables its own control
// groups and narrows the tag value types it accepts; OK applies a pending
// picker entry and stays open, else copies the editor's texts into its
// attribute, runs the tag check, requires an accepted tag value type
// (unless the editor takes any) and then the editor's own checks.

#include "dialogs/tags/DynAttrTagDialog.h"
#include "foundation/text/IndexBitSet.h"

#include <initializer_list>
#include <memory>

class TDynamicAttr;

class TEngineAttrDialog : public TDynAttrTagDialog {
  public:
    // The attribute is not owned; its tag is the tag part's slot. A caption
    // id of 0 keeps the template's caption.
    TEngineAttrDialog(owl::TWindow* parent, const char* templateName, TDynamicAttr& attribute,
                      int captionId, int pickerOption1, int pickerOption2, int restrictedFields);

    bool CanClose() final;

  protected:
    void SetupWindow() override;

    // Copies the editor's texts into the attribute, before any check; an
    // editor whose checks store its texts has nothing to do here.
    virtual void StoreTexts() {}
    // The editor's own checks on OK, after the tag passed.
    virtual bool CheckFields() = 0;

    // The base's value kind, and the allowed tag value types that follow it.
    void UseValueKind(int kind);
    // The tag value types OK accepts; the others are refused.
    void AcceptTagTypes(std::initializer_list<int> types);
    // OK takes a tag of any value type.
    void AcceptAnyTagType() { TagTypeChecked = false; }
    // Whether the tag is a control-engine tag of a 64-bit integer item.
    bool IsInt64Tag() const;

    // Enables or disables a group's controls by id.
    void EnableControls(std::initializer_list<int> ids, bool enable);

  private:
    TDynamicAttr& Attribute;
    int CaptionId;
    TIndexBitSet AcceptedTypes;
    bool TagTypeChecked = true;
};
