/*
 * Writes one permission list into many attributes by nested walks: a window's graphics, a
 * graphic's operator attributes, an attribute's list. The callbacks capture nothing and get the
 * paste object back through the void pointer. Written and Stopped are shared by the levels, and
 * comparing Written before and after a walk tells whether anything below was written.
 */
#include "editor/PermissionPaste.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "editor/MMIDrawWindow.h"
#include "graphics/model/Graphic.h"
#include "security/PermissionList.h"
#include "shapes/Picture.h"

void TPermissionPaste::InWindow(TMMIDrawWindow& window)
{
    if (Clipboard == nullptr || Stopped)
        return;
    if (!window.IsLoaded())
        window.LoadContents(false);
    const TPicture* contents = window.GetContents();
    if (contents == nullptr)
        return;
    const int before = Written;
    contents->ForEach([](TGraphic* graphic, void* paste) {
        static_cast<TPermissionPaste*>(paste)->InGraphic(*graphic);
    }, this);
    if (Written != before)
        window.SetModified();
}

bool TPermissionPaste::InGraphic(TGraphic& graphic)
{
    const TDynObjInterface* attributes = graphic.GetInterface();
    if (attributes == nullptr)
        return false;
    const int before = Written;
    attributes->ForEachOperatorAttr([](TDynamicAttr* attribute, void* paste) {
        static_cast<TPermissionPaste*>(paste)->ToAttribute(*attribute);
    }, this);
    return Written != before;
}

bool TPermissionPaste::ToAttribute(TDynamicAttr& attribute)
{
    if (attribute.IsEnabled() == 0 || Clipboard == nullptr || Stopped)
        return false;
    TPermissionList* list = attribute.GetPermissions();
    if (list == nullptr) {
        // Stopped is not cleared again: a walk under way runs on, but each later attribute is
        // turned away by the test above.
        Stopped = true;
        return false;
    }
    if (Mode == Paste)
        *list = *Clipboard;
    else
        list->Merge(*Clipboard);
    ++Written;
    return true;
}
