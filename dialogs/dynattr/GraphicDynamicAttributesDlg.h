#pragma once
// GraphicDynamicAttributesDlg: the dynamic attributes of one graphic. Two
// check-box lists name the kinds the graphic takes, engine-driven above and
// operator-driven below; a click on a kind's name shows that kind's editor
// as a page to the right of the lists, and ticking the row applies the
// page's attribute to the working attribute container. A tick tells that
// the kind is configured, the blocked image that another configured
// attribute excludes it; a row shown green holds edits not yet applied.
// Send Value, Send Discrete and Send String may have several instances,
// listed below their kind's row when it is expanded. Below the lists: the
// hint, operator security, beep and focus frame, the hot key, and the
// graphic's position and size.
//
// The dialog edits the caller's working container and its four values
// (beep, focus frame, hot-key code and modifiers), which are written back
// only when the dialog ends with OK, or with the command that switches to
// the older attribute dialog (UseOlderDialogsResult; the caller then takes
// it as OK and opens that dialog afresh). The hint, the position and the
// size go into the graphic itself: the hint when its prompt is left with
// OK, the position and size on OK.
//
// While it runs the dialog is the open attribute list: the editors on its
// pages and their tag pickers tell it of every change.

#include "dialogs/dynattr/AttributeKindList.h"
#include "dialogs/dynattr/AttributeListPane.h"
#include "dialogs/dynattr/GraphicSettingsControls.h"
#include "dialogs/tags/AttributeListOwner.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GraphicDynamicAttributesDlg : public TMMIDialog, public TAttributeListOwner {
  public:
    static constexpr int HelpContext = 171207;
    // What Execute answers when the dialog ended with the command that
    // switches to the older attribute dialog.
    static constexpr int UseOlderDialogsResult = 1200;
    // The window style of an editor shown as a page: WS_CHILD | DS_CONTROL |
    // DS_SETFONT | DS_FIXEDSYS.
    static constexpr DWORD PageStyle = 0x40000448;

    // The four values are read when the dialog is set up and written only
    // when it ends with OK (or the switch). The working container, the
    // graphic, the project, the draw window and its drawing port stay the
    // caller's.
    GraphicDynamicAttributesDlg(owl::TWindow* parent, TConProject* project, TGraphic* graphic,
                                int* beep, int* focusFrame, int* hotKeyCode,
                                int* hotKeyModifiers, TDynObjInterface* attributes,
                                TConDrawWindow* window, TPort* port);
    ~GraphicDynamicAttributesDlg() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "GraphicDynamicAttributesDlg"; }

    // Recomputes the blocked kinds and every row's state image, and whether
    // Security applies.
    virtual void RefreshAttributeStates();
    // Records that the shown page changed.
    void SetModified() { Modified = true; }

    // What the editors and the tag pickers tell the open attribute list.
    void MarkModified() override { SetModified(); }
    // The page on screen: its kind's place in the pages table plus one (a
    // further instance's page counts as its kind's), 0 for none.
    int ShownPage() const override;
    void PostRefresh(int page) override;

    // OK: a pending entry in a page's inline tag picker is applied and the
    // dialog stays open; rows holding edits not applied are asked about;
    // then the values are written back, the position and size applied and
    // the pages closed.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    void CleanupWindow() override;

  private:
    // The pages table holds the engine kinds' pages, then the operator
    // kinds' from this place on.
    static constexpr int OperatorPagesAt = 14;
    static constexpr int PageCount = 26;
    // Operator kinds below this one may have several instances.
    static constexpr int InstanceKinds = 5;

    // What a page builder hands the common steps: the attribute class of
    // its editor and how the editor is made.
    struct TPageEditor {
        std::function<bool(const TDynamicAttr&)> IsOwnClass;
        std::function<std::unique_ptr<TDynamicAttr>()> NewAttribute;
        std::function<std::unique_ptr<TMMIDialog>(TDynamicAttr&)> NewEditor;
    };
    // The page editor of the attribute class TAttr: its new attribute, and
    // its editor made on an attribute of that class.
    template <class TAttr, class TNewAttribute, class TNewEditor>
    static TPageEditor PageEditorOf(TNewAttribute newAttribute, TNewEditor newEditor)
    {
        return {
            [](const TDynamicAttr& attr) { return dynamic_cast<const TAttr*>(&attr) != nullptr; },
            std::move(newAttribute),
            [newEditor](TDynamicAttr& attr) -> std::unique_ptr<TMMIDialog> {
                return newEditor(static_cast<TAttr&>(attr));
            }};
    }
    // The pages and working attributes of a kind's further instances:
    // instance n at place n - 1, made as its row is first shown.
    struct TInstances {
        std::vector<std::unique_ptr<TDynamicAttr>> Attributes;
        std::vector<std::unique_ptr<TMMIDialog>> Pages;
    };
    using TEngineBuilder = void (GraphicDynamicAttributesDlg::*)(int kind);
    using TOperatorBuilder = void (GraphicDynamicAttributesDlg::*)(int kind, int instance);
    // The builder of each kind's page; null for a kind that shows none.
    static const std::array<TEngineBuilder, 14> EngineBuilders;
    static const std::array<TOperatorBuilder, 12> OperatorBuilders;

    // Set-up (GraphicDynamicAttributesDlg.cpp).
    void CmCancel();
    void CmUseOlderDialogs();
    void CmHint();
    void CmSecurity();
    LRESULT EvCtlColorStatic(WPARAM dc, LPARAM control);
    // The status line over the pages, shown.
    void ShowStatus(const std::string& text);
    // Whether the window is shown as far as the dialog is concerned (it has
    // the visible style), whether or not the dialog itself is on screen.
    static bool IsShownWindow(HWND window);

    // The lists (GraphicDynamicAttributesLists.cpp).
    // A kind's instances can be listed once its page has been shown.
    void ToggleExpansion(int row);
    // The check-box cycle's actions.
    LRESULT LvnEngineItemChanged(NMHDR& header);
    LRESULT LvnOperatorItemChanged(NMHDR& header);
    void RemoveEngineAttribute(int kind);
    void RemoveOperatorInstance(int row, int kind, int instance);
    // The mouse filter of both lists.
    bool FilterPress(TAttributeKindList& list, POINT point);
    LRESULT NmEngineClick(NMHDR& header);
    LRESULT NmOperatorClick(NMHDR& header);
    // A row whose page holds edits not yet applied is drawn green.
    void ColourPendingRow(NMLVCUSTOMDRAW& draw) const;

    // The pages (GraphicDynamicAttributesPages.cpp).
    void ShowEnginePage(int row);
    void ShowOperatorPage(int row);
    void BuildColorPage(int kind);
    void BuildVisibleBlinkPage(int kind);
    void BuildRotatePage(int kind);
    void BuildSizePage(int kind);
    void BuildPositionPage(int kind);
    void BuildSliderPage(int kind, int instance);
    void BuildTextInPage(int kind);
    void BuildAlarmPointPage(int kind);
    void BuildContStatPage(int kind);
    void BuildSendDataPage(int kind, int instance);
    void BuildWindowsPage(int kind, int instance);
    void BuildApplicationPage(int kind, int instance);
    // The page of an operator-driven kind whose editor takes the dialog and
    // the attribute alone.
    template <class TAttr, class TEditor>
    void BuildPlainOperatorPage(int kind, int instance);
    void BuildEnginePage(int kind, const TPageEditor& editor);
    void BuildOperatorPage(int kind, int instance, const TPageEditor& editor);
    // The page's attribute: the one kept when it is of the editor's class,
    // else a clone of the container's when that one is, else a new one.
    static std::unique_ptr<TDynamicAttr> WorkingAttribute(std::unique_ptr<TDynamicAttr> kept,
                                                          const TDynamicAttr* stored,
                                                          const TPageEditor& editor);
    // The editor made as a hidden child page; null when it cannot be.
    std::unique_ptr<TMMIDialog> NewPage(TDynamicAttr& attribute, const TPageEditor& editor);
    void HostPage(TMMIDialog& page);
    void HideEnginePages();
    void HideOperatorPages(bool instancePagesToo);
    // A page's checks, a pending inline tag entry applied first.
    static bool PageAccepts(TMMIDialog& page);
    // The "Modify" action: the shown page's attribute applied for the row
    // selected on the current side.
    void ApplyCurrentPage();
    void ApplyEnginePage();
    void ApplyOperatorPage();
    void ApplyEngineAttribute(int kind);
    void ApplyOperatorAttribute(const TAttributeListPane::TOperatorRow& row);
    // A kind's pages and working attributes of further instances dropped:
    // its instances were renumbered.
    void ForgetInstances(int kind);
    LRESULT EvPageChanged(WPARAM, LPARAM);
    void ClosePages();

    TConProject* Project;
    TGraphic* Graphic;
    TDynObjInterface* Attributes;
    TGraphicSettingsControls Settings;
    owl::TStatic Status;
    TAttributeKindList EngineList;
    TAttributeKindList OperatorList;
    TAttributeListPane Pane;

    // Which list the shown page belongs to (also the status line's colour),
    // and the same as it was when the page was built: applying a page
    // clears the first, not the second.
    bool EngineSide = true;
    bool OperatorSide = true;
    bool EngineSideBuilt = false;
    bool OperatorSideBuilt = false;
    bool Modified = false;
    // Whether the shown page's attribute is configured.
    bool TagConfigured = false;
    // The user agreed that applying the Read and Clear page shown removes
    // Text In: asked each time the page is shown, used by one apply.
    bool ReadClearAgreed = false;
    int CurrentEnginePageKind = -1;
    // The row whose page is shown; only its check box takes the mouse.
    HWND CurrentList = nullptr;
    int CurrentRow = -1;
    // The rows, by row data, whose page holds edits not yet applied.
    std::set<LPARAM> PendingEngine;
    std::set<LPARAM> PendingOperator;

    // The working attributes before the pages that edit them, so that the
    // pages go first.
    std::array<std::unique_ptr<TDynamicAttr>, PageCount> Working;
    std::array<TInstances, InstanceKinds> Instances;
    std::array<std::unique_ptr<TMMIDialog>, PageCount> Pages;

    DECLARE_RESPONSE_TABLE(GraphicDynamicAttributesDlg);
};
