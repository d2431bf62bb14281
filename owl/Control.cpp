#include "owl/Control.h"

namespace owl {

TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module)
{
    Attr().Id = resourceId;
}

} // namespace owl
