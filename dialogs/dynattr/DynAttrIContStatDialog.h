#pragma once
// TDynAttrIContStatDialog: the editor of a Control Engine Status attribute:
// the control engines whose communication status colours the graphic, any
// number of them, and the colour of each status (Attached, Comm Failure,
// Last Known Value; Detached By User is kept but not offered). While it is
// open, a graphic that shows a status already shows the edited Attached
// colour. OK takes the selected engines and offers the project the status
// colours chosen for every graphic.
//
// An attribute naming an engine the project no longer has is announced at
// set-up: left with Cancel, the attribute is to be cleared. The dialog
// removes nothing itself; it reports it (ClearsAttributeOnCancel) to the
// opener, whose working container holds the attribute.

#include "dialogs/dynattr/StateColorsDialog.h"
#include "owl/ListBox.h"
#include "ui/ColorButton.h"

class TDynAttrInputContStat;
class TGraphic;
class TMMIColor;

class TDynAttrIContStatDialog : public TStateColorsDialog {
  public:
    static constexpr int HelpContext = 20004;

    // The attribute (the opener's copy) is edited in place; the graphic,
    // which may be null, shows the preview. The template comes from the
    // module given, else from the program.
    TDynAttrIContStatDialog(owl::TWindow* parent, TDynAttrInputContStat& attribute,
                            TGraphic* graphic);
    TDynAttrIContStatDialog(owl::TWindow* parent, TDynAttrInputContStat& attribute,
                            TGraphic* graphic, owl::TModule* module);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrIContStatDialog"; }

    // Refuses with a balloon while no engine is selected. Else the selected
    // engines, in list order, become the attribute's, the first one's name
    // its engine name (an engine that is gone meanwhile is named in a
    // balloon and left out); when the status colours differ from the
    // project's, the user may make them the project's for every graphic.
    bool CanClose() override;
    // Whether set-up found an engine of the attribute gone: the opener
    // left with Cancel removes the attribute from its working container.
    bool ClearsAttributeOnCancel() const { return EngineMissing; }

  protected:
    void CleanupWindow() override;
    // The project's engines listed by name, the attribute's selected (a
    // missing one announced once), and the preview.
    void SetupWindow() override;

  private:
    void FillEngines();
    void SelectAttributeEngines();
    // A graphic that shows a status already is filled with the Attached
    // colour, a group's members at every depth as well.
    void PreviewAttached();
    void OfferColorsToProject();
    void EvSelectionChanged() { NotifyChanged(); }
    void CmSelectAll();
    void CmPickColor(UINT buttonId);
    TColorButton& ButtonOf(UINT buttonId);
    TMMIColor* ColorOf(UINT buttonId) const;

    TDynAttrInputContStat& Attribute;
    TGraphic* Graphic;
    owl::TListBox Engines;
    TColorButton AttachedButton;
    TColorButton DetachedButton;
    TColorButton CommFailureButton;
    TColorButton LastKnownButton;
    bool EngineMissing = false;

    DECLARE_RESPONSE_TABLE(TDynAttrIContStatDialog);
};
