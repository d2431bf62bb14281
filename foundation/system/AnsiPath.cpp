/*
 * Converts wide text to the ANSI code page only when no character is lost, and refuses other paths
 * with a message.
 */
#include "foundation/system/AnsiPath.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "resources/foundation/StringIds.h"

#include <cwchar>

namespace {

constexpr wchar_t PathPlace[] = L"%s";

} // namespace

// Under UTF-8 as the ANSI code page every character has its place, and the
// system takes no question about replaced characters.
bool ExactAnsiText(const wchar_t* text, std::string& ansi)
{
    ansi.clear();
    // Null counts as empty text, which converts to an empty result.
    const int length = text != nullptr ? static_cast<int>(std::wcslen(text)) : 0;
    if (length == 0)
        return true;
    const bool utf8 = GetACP() == CP_UTF8;
    // Without this flag a look-alike would not count as replaced and the loss would go unseen.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL replaced = FALSE;
    BOOL* const asked = utf8 ? nullptr : &replaced;
    // The first pass only measures and asks about replaced characters. The length excludes the
    // closing null, so the size does too.
    const int size = WideCharToMultiByte(CP_ACP, flags, text, length, nullptr, 0, nullptr, asked);
    if (size <= 0 || replaced)
        return false;
    ansi.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_ACP, flags, text, length, ansi.data(), size, nullptr, nullptr);
    return true;
}

bool TakeAnsiPath(HWND owner, const wchar_t* path, std::string& ansi)
{
    if (ExactAnsiText(path, ansi))
        return true;
    std::wstring text = TStringResourceW(IDS_PATH_NOT_IN_CODE_PAGE).GetText();
    const std::size_t place = text.find(PathPlace);
    // Only the first place is filled. The path is not null here, as ExactAnsiText accepts null.
    if (place != std::wstring::npos)
        text.replace(place, std::wcslen(PathPlace), path);
    const std::wstring caption = daskel::detail::AnsiToWide(ApplicationName());
    ShowMessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
