#include "owl/ModalBox.h"

#include "owl/ModalOwner.h"
#include "owl/MousePress.h"

namespace owl {

namespace {

TMessageBoxTestHook BoxTestHook;

std::wstring AnsiText(const char* text)
{
    const int length = text != nullptr ? lstrlenA(text) : 0;
    if (length == 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int produced =
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, length, wide.data(), length);
    wide.resize(static_cast<std::size_t>(produced > 0 ? produced : 0));
    return wide;
}

// The owner is taken before the hook sees the box. A box really shown is a
// modal run while it is up, so that what opens over it is owned by it.
template <class TShow>
int RunBox(HWND owner, std::wstring text, std::wstring caption, UINT flags,
           TBeforeBoxShown beforeShown, TShow show)
{
    EndMousePress();
    owner = ModalOwner(owner, TNoOwner::FocusThenMainFrame);
    if (BoxTestHook)
        return BoxTestHook({owner, std::move(text), std::move(caption), flags});
    if (beforeShown != nullptr)
        beforeShown();
    const TModalRun run(owner);
    return show(owner);
}

} // namespace

void SetMessageBoxTestHook(TMessageBoxTestHook hook) { BoxTestHook = std::move(hook); }

int ShowBox(HWND owner, const char* text, const char* caption, UINT flags,
            TBeforeBoxShown beforeShown)
{
    return RunBox(owner, AnsiText(text), AnsiText(caption), flags, beforeShown,
                  [&](HWND boxOwner) { return MessageBoxExA(boxOwner, text, caption, flags, 0); });
}

int ShowBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags,
             TBeforeBoxShown beforeShown)
{
    return RunBox(owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"", flags,
                  beforeShown,
                  [&](HWND boxOwner) { return MessageBoxW(boxOwner, text, caption, flags); });
}

} // namespace owl
