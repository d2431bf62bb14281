/*
 * Reports an operation's outcome as an event and, for one no manager started, in a message box,
 * and forms the tag names that such reports quote.
 */
#include "dynattr/AttrReporter.h"

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "tags/EventPost.h"
#include "tags/Quelan200Tag.h"

void ReportAttrEvent(int category, const TReportingManager* manager, const std::string& message,
                     HWND owner, const std::string& boxText, const std::string& caption)
{
    // No manager and a manager whose name is null both end as an empty name, because std::wstring
    // must not be built from a null pointer.
    const wchar_t* name = manager != nullptr ? manager->GetManagerName() : nullptr;
    PostEvent(category, 0, 0, std::wstring(name != nullptr ? name : L""),
              std::wstring(TVantikStringW(message.c_str()).GetText()));
    if (manager == nullptr && !boxText.empty())
        ShowMessageBox(owner, boxText.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
}

std::string ReportTagName(const TQuelan200Tag& tag)
{
    char name[TQuelan200Tag::NameBufferSize] = {};
    TVantikString error(TQuelan200Tag::NameBufferSize);
    // A non-zero result means the buffer holds the name; on zero the error text stands in, and a
    // null error text becomes an empty string.
    if (tag.GetTypedName(name, &error) != 0)
        return name;
    const char* text = error.GetText();
    return text != nullptr ? text : "";
}
