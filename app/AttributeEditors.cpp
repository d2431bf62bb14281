/*
 * Forwards to the shared kind editors, with null for the graphic.
 */
#include "app/AttributeEditors.h"

#include "dialogs/dynattr/KindEditors.h"

bool RunAttributeEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent)
{
    return RunKindEditor(family, kind, attr, parent, nullptr);
}
