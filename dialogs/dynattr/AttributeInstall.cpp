/*
 * Puts edited attributes into a container and clears out the kinds they displace. Engine-driven
 * ones go through InstallEngineAttribute, including the position copy that InstallSlider makes;
 * RemoveSliderPosition deletes that copy but not the slider. Read and Clear takes two steps:
 * ReadClearMayOpen only asks and reports the answer in agreed, and RemoveTextInForReadClear does
 * the deletion.
 */
#include "dialogs/dynattr/AttributeInstall.h"

#include "dialogs/dynattr/AttributeRows.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <commctrl.h>

void InstallEngineAttribute(TDynObjInterface& attributes, std::unique_ptr<TDynamicAttr> attr)
{
    // Read before release empties attr, because the Alarm Point test at the end still needs the
    // kind.
    const int kind = attr->GetKind();
    if (kind == ContStatKind)
        for (int other = 0; other < ContStatKind; ++other)
            attributes.DeleteEngineAttr(other);
    attributes.DeleteEngineAttr(kind);
    attributes.SetEngineAttr(attr.release());
    if (kind == AlarmPointKind)
        for (int other = LineColorKind; other <= VisibilityBlinkKind; ++other)
            attributes.DeleteEngineAttr(other);
}

void InstallSlider(TDynObjInterface& attributes, std::unique_ptr<TDynamicAttr> slider)
{
    // Cloned before release empties slider. Any kind but HorizontalSliderKind gets the vertical
    // position.
    std::unique_ptr<TDynamicAttr> position(slider->Clone());
    position->SetKind(slider->GetKind() == HorizontalSliderKind ? HorizontalPositionKind
                                                                : VerticalPositionKind);
    InstallEngineAttribute(attributes, std::move(position));
    attributes.SetOperatorAttr(slider.release());
}

void RemoveSliderPosition(TDynObjInterface& attributes, int sliderKind)
{
    if (sliderKind == HorizontalSliderKind)
        attributes.DeleteEngineAttr(HorizontalPositionKind);
    else if (sliderKind == VerticalSliderKind)
        attributes.DeleteEngineAttr(VerticalPositionKind);
}

bool ReadClearMayOpen(HWND owner, HWND balloonAt, const TDynObjInterface& attributes,
                      const TGraphic* graphic, bool& agreed)
{
    agreed = false;
    if (attributes.GetEngineAttr(TextInKind) != nullptr) {
        if (ShowMessageBoxTextId(owner, IDS_GDA_READ_CLEAR_QUESTION, ApplicationName(), MB_YESNO)
            != IDYES)
            return false;
        // Stays true even when the label check below refuses, so agreed means something only when
        // the function returns true.
        agreed = true;
    }
    if (IsLabelWithoutPlaceholder(graphic)) {
        CXBalloonMsg::Show(TStringResource(IDS_GDA_READ_CLEAR_TITLE).GetText(),
                           TStringResource(IDS_GDA_NO_PLACEHOLDER).GetText(), balloonAt, owner,
                           owl::TModule::Program(), TTI_ERROR, true, 0, nullptr,
                           CXBalloonMsg::TrackParent);
        return false;
    }
    return true;
}

bool RemoveTextInForReadClear(HWND owner, TDynObjInterface& attributes)
{
    // The deletion's own result decides: false means there was no Text In to delete, and the
    // caller must not go on as if it had been replaced.
    if (attributes.DeleteEngineAttr(TextInKind))
        return true;
    ShowMessageBoxTextId(owner, IDS_GDA_TEXT_IN_NOT_REMOVED, ApplicationName(), MB_ICONHAND);
    return false;
}
