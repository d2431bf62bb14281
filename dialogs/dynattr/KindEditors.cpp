/*
 * Maps an attribute family and a kind number to the concrete attribute class and to its modal
 * editor. RunKindEditor chooses the editor and NewKindAttribute creates the attribute, so a new
 * kind needs an entry in both. The editors run through a helper whose empty result means that none
 * opened, and a message box then names the kind. Modes that the pickers read from global flags are
 * set before an editor runs and put back afterwards.
 */
#include "dialogs/dynattr/KindEditors.h"

#include "dialogs/dynattr/DynAttrAlarmPointDialog.h"
#include "dialogs/dynattr/DynAttrApplicationDialog.h"
#include "dialogs/dynattr/DynAttrColorDialog.h"
#include "dialogs/dynattr/DynAttrIContStatDialog.h"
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
#include "dialogs/recipes/DynAttrDownloadRecipeDialog.h"
#include "dialogs/recipes/DynAttrUploadRecipeDialog.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrInputContStat.h"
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
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "owl/Window.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "resources/TypeIds.h"
#include "resources/foundation/StringIds.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace {

// The pickers' modes an operator-driven editor runs in, as the attribute
// lists set them: the tag is written, a Send Discrete writes a discrete, a
// Read and Clear offers its fields only. The opener's modes come back when
// the editor ends.
class TOperatorEditorModes {
  public:
    // Opener is a member and is therefore constructed before this body runs, so it exists before
    // any flag changes. An engine-driven editor keeps the modes it finds.
    TOperatorEditorModes(TAttrFamily family, int kind)
    {
        if (family != TAttrFamily::OperatorDriven)
            return;
        WriteMode = true;
        // Both flags are assigned for every operator-driven kind, not just switched on for their
        // own, so a mode left on by the opener does not reach, say, a Send String editor.
        DiscreteWriteMode = kind == SendDiscreteKind;
        ReadClearMode = kind == ReadClearKind;
    }
    // Restoring in the destructor covers every way out of RunKindEditor, an exception included.
    // Copying is disabled because a copy would restore the modes a second time.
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
    // The three outcomes must stay apart: empty means that no editor opened, false that it was
    // left without OK, true that it ended with OK. The cast checks the real class, so an attribute
    // that does not match its kind number opens nothing.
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
    // The cast is to TDynAttrPosition for sliders too, so a slider attribute gets this editor only
    // as long as its class derives from that one.
    return RunEditorOf<TDynAttrPosition, TDynAttrPositionDialog>(
        attr, parent, vertical, TDynAttrPositionDialog::CaptionFor(slider, vertical), slider,
        slider ? 1 : 0);
}

// The Windows and Launch Application editors work on the open project's
// windows and folder; without a project they do not open.
std::optional<bool> RunProjectEditor(int kind, TDynamicAttr& attr, owl::TWindow* parent)
{
    // The pointer is tested before its members. The empty result makes RunKindEditor show its
    // message instead of failing silently.
    if (CurrentProject == nullptr || !CurrentProject->Drawings || !CurrentProject->ProjectFile)
        return std::nullopt;
    // Any kind other than Windows is taken for Launch Application, so the caller passes just these
    // two. RunEditorOf takes its extra arguments by value, and std::cref makes it hand on a
    // reference to the project's object instead of a copy.
    if (kind == WindowsKind)
        return RunEditorOf<TDynAttrPopWindow, TDynAttrPopWindowDialog>(
            attr, parent, std::cref(*CurrentProject->Drawings), false);
    return RunEditorOf<TDynAttrApplication, TDynAttrApplicationDialog>(
        attr, parent, std::cref(*CurrentProject->ProjectFile));
}

// A GIF picture's Visibility/Blink editor offers the states a picture can
// take; the flag holds while the editor runs.
std::optional<bool> RunVisibilityEditor(TDynamicAttr& attr, owl::TWindow* parent,
                                        const TGraphic* graphic)
{
    // Without a graphic the flag is false and the editor runs as for any graphic that is not a
    // GIF.
    GifVisibilityMode = graphic != nullptr && graphic->GetTypeId() == TypeId::TGIF;
    // The result is held in a local so that the flag can be cleared after the modal editor has
    // ended and before returning. The flag is set to false, not to an earlier value.
    const std::optional<bool> ok =
        RunEditorOf<TDynAttrVisibleBlink, TDynAttrVisibleBlinkDialog>(attr, parent);
    GifVisibilityMode = false;
    return ok;
}

} // namespace

bool RunKindEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent,
                   TGraphic* graphic)
{
    const bool engine = family == TAttrFamily::EngineDriven;
    // The guard is a named local so that the modes last until the function returns; an unnamed
    // temporary would restore them before any editor opened.
    const TOperatorEditorModes modes(family, kind);
    // This stays empty when no branch fits, when an Alarm Point or ContStat editor has no graphic
    // to work on, and when the chosen helper opens nothing.
    std::optional<bool> ok;
    // The range test and the caption both need the colour kinds to be consecutive numbers: the
    // kind after LineColorKind takes the caption id one higher. The family is tested along with
    // the kind in each branch because both families number their kinds from 0.
    if (engine && kind >= LineColorKind && kind <= TextColorKind)
        ok = RunEditorOf<TDynAttrColor, TDynAttrColorDialog>(
            attr, parent, TDynAttrColorDialog::CaptionBase + kind);
    else if (engine && kind == VisibilityBlinkKind)
        ok = RunVisibilityEditor(attr, parent, graphic);
    else if (engine && kind == AlarmPointKind && graphic != nullptr)
        ok = RunEditorOf<TDynAttrAlarmPoint, TDynAttrAlarmPointDialog>(attr, parent, graphic);
    else if (engine && kind == ContStatKind && graphic != nullptr)
        ok = RunEditorOf<TDynAttrInputContStat, TDynAttrIContStatDialog>(attr, parent, graphic);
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
    else if (!engine && kind == DownloadRecipeKind)
        ok = RunEditorOf<TDynAttrDownloadRecipe, TDynAttrDownloadRecipeDialog>(attr, parent);
    else if (!engine && kind == UploadRecipeKind)
        ok = RunEditorOf<TDynAttrUploadRecipe, TDynAttrUploadRecipeDialog>(attr, parent);
    // This asks whether an editor ran, not whether it ended with OK: a cancelled editor returns
    // false here without the message below.
    if (ok)
        return *ok;
    ShowKindWithoutEditor(family, kind, parent);
    return false;
}

void ShowKindWithoutEditor(TAttrFamily family, int kind, owl::TWindow* parent)
{
    const bool engine = family == TAttrFamily::EngineDriven;
    // The name's resource id is the family's base plus the kind, so the strings of each family
    // have to follow the order of its kind numbers.
    const TStringResource name((engine ? IDS_DYN_ATTR_KIND_BASE : IDS_OPERATOR_ATTR_KIND_BASE)
                               + kind);
    // Without a parent the box has no owner window.
    ShowMessageBox(parent != nullptr ? parent->GetHandle() : nullptr, name.GetText(),
                   engine ? "CDDA" : "ODDA", MB_ICONEXCLAMATION);
}

namespace {

std::unique_ptr<TDynamicAttr> NewEngineAttribute(int kind)
{
    // Classes that serve several kinds are given the kind, which is all that tells a horizontal
    // size from a vertical one, or a line colour from a fill colour, in the new attribute.
    switch (kind) {
        case LineColorKind:
        case FillColorKind:
        case TextColorKind:
            return std::make_unique<TDynAttrColor>(kind);
        case VisibilityBlinkKind:
            return std::make_unique<TDynAttrVisibleBlink>();
        case RotateKind:
            return std::make_unique<TDynAttrRotate>();
        case HorizontalSizeKind:
        case VerticalSizeKind:
            return std::make_unique<TDynAttrSize>(kind);
        case HorizontalPositionKind:
        case VerticalPositionKind:
            return std::make_unique<TDynAttrPosition>(kind);
        case TextInKind:
            return std::make_unique<TDynAttrTextIn>();
        case AlarmPointKind:
            return std::make_unique<TDynAttrAlarmPoint>(kind);
        case ContStatKind:
            return std::make_unique<TDynAttrInputContStat>(kind);
        // A number outside the list gives null rather than some default attribute, so callers have
        // to test the result.
        default:
            return nullptr;
    }
}

std::unique_ptr<TDynamicAttr> NewOperatorAttribute(int kind)
{
    switch (kind) {
        case HorizontalSliderKind:
        case VerticalSliderKind:
            // Sliders are created as TDynAttrSlider, though RunPositionEditor later addresses them
            // as TDynAttrPosition.
            return std::make_unique<TDynAttrSlider>(kind);
        case SendValueKind:
            return std::make_unique<TDynAttrSendData>();
        case SendDiscreteKind:
            return std::make_unique<TDynAttrSendDiscrete>();
        case SendStringKind:
            return std::make_unique<TDynAttrSendString>();
        case WindowsKind:
            return std::make_unique<TDynAttrPopWindow>();
        case DownloadRecipeKind:
            return std::make_unique<TDynAttrDownloadRecipe>();
        case UploadRecipeKind:
            return std::make_unique<TDynAttrUploadRecipe>();
        case LaunchApplicationKind:
            return std::make_unique<TDynAttrApplication>();
        case ExecuteMenuItemKind:
            return std::make_unique<TDynAttrScript>();
        case ReadClearKind:
            return std::make_unique<TDynAttrReadClear>();
        default:
            return nullptr;
    }
}

} // namespace

// The caller owns the new attribute. The family must match the one later given to RunKindEditor,
// since the same number stands for different classes in the two families and the editor's cast
// would then fail.
std::unique_ptr<TDynamicAttr> NewKindAttribute(TAttrFamily family, int kind)
{
    return family == TAttrFamily::EngineDriven ? NewEngineAttribute(kind)
                                               : NewOperatorAttribute(kind);
}
