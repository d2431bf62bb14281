/*
 * Turns plain arguments into a stack-built event tag and hands it to the current event hub; the
 * 8-bit overload widens its texts and joins the same path.
 */
#include "tags/EventPost.h"

#include "foundation/system/EventHub.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikStringW.h"
#include "tags/EventTag.h"

void PostEvent(int category, int code, int value, const std::wstring& firstText,
               const std::wstring& secondText)
{
    TEventHub* hub = GetEventHub();
    if (hub == nullptr)
        return;
    TEventTag source;
    // A refused category leaves the tag at NoCategory, and the event still goes out.
    source.SetCategory(category);
    source.SetCode(code);
    source.SetValue(value);
    source.SetPrimaryText(firstText.c_str());
    source.SetSecondaryText(secondText.c_str());
    TValue state;
    state.SetEventState(0);
    hub->Notify(&source, state);
}

void PostEvent(int category, int code, int value, const std::string& firstText,
               const std::string& secondText)
{
    PostEvent(category, code, value, std::wstring(TVantikStringW(firstText.c_str()).GetText()),
              std::wstring(TVantikStringW(secondText.c_str()).GetText()));
}
