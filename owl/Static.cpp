/*
 * Wraps a static text control whose text is cut on reading, not in the control.
 */
#include "owl/Static.h"

namespace owl {

TStatic::TStatic(TWindow* parent, int resourceId, int textLimit, TModule* module)
    : TControl(parent, resourceId, module), TextLimit(textLimit)
{}

TStatic::TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 int textLimit, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), TextLimit(textLimit)
{}

std::string TStatic::GetText() const
{
    std::string text = GetCaption();
    // With a limit of 51, a text of 51 or more characters is cut to 50.
    if (TextLimit > 0 && text.size() >= std::size_t(TextLimit))
        text.resize(std::size_t(TextLimit - 1));
    return text;
}

} // namespace owl
