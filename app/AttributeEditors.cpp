#include "app/AttributeEditors.h"

#include "dialogs/dynattr/DynAttrApplicationDialog.h"
#include "dialogs/dynattr/DynAttrColorDialog.h"
#include "dialogs/dynattr/DynAttrPopWindowDialog.h"
#include "dialogs/dynattr/DynAttrPositionDialog.h"
#include "dialogs/dynattr/DynAttrReadClearDialog.h"
#include "dialogs/dynattr/DynAttrRotateDialog.h"
#include "dialogs/dynattr/DynAttrScriptDialog.h"
#include "dialogs/dynattr/DynAttrSendDataDialog.h"
#include "dialogs/dynattr/DynAttrSendDiscreteDialog.h"
#include "dialogs/dynattr/DynAttrSendStringDialog.h"
#include "dialogs/dynattr/DynAttrSizeDialog.h"
#include "dialogs/dynattr/DynAttrTextInDialog.h"
#include "dialogs/dynattr/DynAttrVisibleBlinkDialog.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrReadClear.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrScript.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Window.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "resources/foundation/StringIds.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace {

bool ShowKindName(TAttrFamily family, int kind, owl::TWindow* parent)
{
    const bool engine = family == TAttrFamily::EngineDriven;
    const TStringResource name((engine ? IDS_DYN_ATTR_KIND_BASE : IDS_OPERATOR_ATTR_KIND_BASE)
                               + kind);
    ShowMessageBox(parent != nullptr ? parent->GetHandle() : nullptr, name.GetText(),
                   engine ? "CDDA" : "ODDA", MB_ICONEXCLAMATION);
    return false;
}

// The pickers' modes an operator-driven editor runs in, as the attribute
// lists set them: the tag is written, a Send Discrete writes a discrete, a
// Read and Clear offers its fields only. The opener's modes come back when
// the editor ends.
class TOperatorEditorModes {
  public:
    TOperatorEditorModes(TAttrFamily family, int kind)
    {
        if (family != TAttrFamily::OperatorDriven)
            return;
        WriteMode = true;
        DiscreteWriteMode = kind == SendDiscreteKind;
        ReadClearMode = kind == ReadClearKind;
    }
    ~TOperatorEditorModes() { Opener.Restore(); }
    TOperatorEditorModes(const TOperatorEditorModes&) = delete;
    TOperatorEditorModes& operator=(const TOperatorEditorModes&) = delete;

  private:
    const TWriteModes Opener;
};

// The editor of the attribute's class, modal; nothing when the attribute is
// of another class.
template <class TAttr, class TEditor, class... TArgs>
std::optional<bool> RunEditorOf(TDynamicAttr& attr, owl::TWindow* parent, TArgs... args)
{
    auto* own = dynamic_cast<TAttr*>(&attr);
    if (own == nullptr)
        return std::nullopt;
    TEditor dialog(parent, *own, args...);
    return dialog.Execute() == IDOK;
}

// A position and a slider share the editor; a slider's tag browser takes
// its first option.
std::optional<bool> RunPositionEditor(TDynamicAttr& attr, owl::TWindow* parent, bool vertical,
                                      bool slider)
{
    return RunEditorOf<TDynAttrPosition, TDynAttrPositionDialog>(
        attr, parent, vertical, TDynAttrPositionDialog::CaptionFor(slider, vertical), slider,
        slider ? 1 : 0);
}

// The Windows and Launch Application editors work on the open project's
// windows and folder; without a project they do not open.
std::optional<bool> RunProjectEditor(int kind, TDynamicAttr& attr, owl::TWindow* parent)
{
    if (CurrentProject == nullptr || !CurrentProject->Drawings || !CurrentProject->ProjectFile)
        return std::nullopt;
    if (kind == WindowsKind)
        return RunEditorOf<TDynAttrPopWindow, TDynAttrPopWindowDialog>(
            attr, parent, std::cref(*CurrentProject->Drawings), false);
    return RunEditorOf<TDynAttrApplication, TDynAttrApplicationDialog>(
        attr, parent, std::cref(*CurrentProject->ProjectFile));
}

} // namespace

bool RunAttributeEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent)
{
    const bool engine = family == TAttrFamily::EngineDriven;
    const TOperatorEditorModes modes(family, kind);
    std::optional<bool> ok;
    if (engine && kind >= LineColorKind && kind <= TextColorKind)
        ok = RunEditorOf<TDynAttrColor, TDynAttrColorDialog>(
            attr, parent, TDynAttrColorDialog::CaptionBase + kind);
    else if (engine && kind == VisibilityBlinkKind)
        ok = RunEditorOf<TDynAttrVisibleBlink, TDynAttrVisibleBlinkDialog>(attr, parent);
    else if (engine && kind == RotateKind)
        ok = RunEditorOf<TDynAttrRotate, TDynAttrRotateDialog>(attr, parent);
    else if (engine && (kind == HorizontalSizeKind || kind == VerticalSizeKind))
        ok = RunEditorOf<TDynAttrSize, TDynAttrSizeDialog>(attr, parent, kind == VerticalSizeKind);
    else if (engine && (kind == HorizontalPositionKind || kind == VerticalPositionKind))
        ok = RunPositionEditor(attr, parent, kind == VerticalPositionKind, false);
    else if (engine && kind == TextInKind)
        ok = RunEditorOf<TDynAttrTextIn, TDynAttrTextInDialog>(attr, parent);
    else if (!engine && (kind == HorizontalSliderKind || kind == VerticalSliderKind))
        ok = RunPositionEditor(attr, parent, kind == VerticalSliderKind, true);
    else if (!engine && kind == SendValueKind)
        ok = RunEditorOf<TDynAttrSendData, TDynAttrSendDataDialog>(attr, parent);
    else if (!engine && (kind == WindowsKind || kind == LaunchApplicationKind))
        ok = RunProjectEditor(kind, attr, parent);
    else if (!engine && kind == ExecuteMenuItemKind)
        ok = RunEditorOf<TDynAttrScript, TDynAttrScriptDialog>(attr, parent);
    else if (!engine && kind == SendDiscreteKind)
        ok = RunEditorOf<TDynAttrSendDiscrete, TDynAttrSendDiscreteDialog>(attr, parent);
    else if (!engine && kind == SendStringKind)
        ok = RunEditorOf<TDynAttrSendString, TDynAttrSendStringDialog>(attr, parent);
    else if (!engine && kind == ReadClearKind)
        ok = RunEditorOf<TDynAttrReadClear, TDynAttrReadClearDialog>(attr, parent);
    return ok ? *ok : ShowKindName(family, kind, parent);
}
