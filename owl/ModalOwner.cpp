/*
 * Finds the owner for a modal box and keeps the thread's other windows disabled while the box is
 * up. Each thread has a stack of modal runs: a run joins it when constructed and leaves it when
 * destroyed. A run over an owner learns its window from a creation hook, while a run over a window
 * already shown is given it at once. The owner rule and the question whether a run serves a window
 * are both answered from that stack.
 */
#include "owl/ModalOwner.h"

#include <algorithm>
#include <vector>

namespace owl {

namespace {

HWND RegisteredMainFrame = nullptr;

// The modal runs of this thread, the innermost last.
thread_local std::vector<TModalRun*> ModalRuns;

bool IsModalRunWindow(HWND window)
{
    return std::any_of(ModalRuns.begin(), ModalRuns.end(),
                       [window](const TModalRun* run) { return run->GetWindow() == window; });
}

HWND LiveMainFrame() { return IsWindow(RegisteredMainFrame) ? RegisteredMainFrame : nullptr; }

} // namespace

void SetMainFrame(HWND frame) { RegisteredMainFrame = frame; }

HWND GetMainFrame() { return RegisteredMainFrame; }

HWND ActiveModalWindow()
{
    for (auto run = ModalRuns.rbegin(); run != ModalRuns.rend(); ++run) {
        // A run whose window is not made yet, or is already destroyed, is passed over, so the next
        // outer run answers.
        if (const HWND window = (*run)->GetWindow(); window != nullptr && IsWindow(window))
            return window;
    }
    return nullptr;
}

HWND ModalOwner(HWND owner, TNoOwner none)
{
    const HWND modal = ActiveModalWindow();
    if (owner == nullptr && modal == nullptr && none == TNoOwner::FocusThenMainFrame)
        owner = GetFocus();
    if (owner != nullptr) {
        // A control is replaced by its top-level window; a handle without a root is kept as it was
        // given.
        if (const HWND root = GetAncestor(owner, GA_ROOT); root != nullptr)
            owner = root;
    }
    const HWND frame = LiveMainFrame();
    // With box B up over frame F, a call for F, for B or for null gives B, but one for a modeless
    // dialog D gives D.
    if (modal != nullptr && (owner == nullptr || owner == frame || IsModalRunWindow(owner)))
        return modal;
    return owner != nullptr ? owner : frame;
}

TThreadWindowsHold::TThreadWindowsHold(HWND kept)
{
    struct TSearch {
        HWND Kept;
        std::vector<HWND>* Disabled;
    } search = {kept, &Disabled};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto& found = *reinterpret_cast<TSearch*>(data);
            // Recording only windows that were shown and enabled lets holds nest: an inner hold
            // finds the outer one's windows disabled already and does not enable them at its end.
            if (window != found.Kept && IsWindowVisible(window) && IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                found.Disabled->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
}

TThreadWindowsHold::~TThreadWindowsHold()
{
    for (const HWND window : Disabled)
        if (IsWindow(window))
            EnableWindow(window, TRUE);
}

bool TThreadWindowsHold::Holds(HWND window) const
{
    return std::any_of(Disabled.begin(), Disabled.end(), [window](HWND held) {
        return window == held || IsChild(held, window);
    });
}

// The owner is the system's to disable; the other windows are held before
// the modal window exists, so that it is never among them.
TModalRun::TModalRun(HWND owner)
    : Owner(owner), OwnerWasDisabled(owner != nullptr && !IsWindowEnabled(owner)),
      Hook(SetWindowsHookExA(WH_CBT, &TModalRun::WatchCreation, nullptr, GetCurrentThreadId())),
      Held(owner)
{
    ModalRuns.push_back(this);
}

TModalRun::TModalRun(TOverShown shown)
    : Owner(nullptr), OwnerWasDisabled(false), Window(shown.Window), Hook(nullptr),
      Held(shown.Window)
{
    ModalRuns.push_back(this);
}

TModalRun::~TModalRun()
{
    StopWatching();
    std::erase(ModalRuns, this);
    // The system enables the owner when a modal box ends, so an owner disabled beforehand is
    // disabled again here.
    if (OwnerWasDisabled && IsWindow(Owner))
        EnableWindow(Owner, FALSE);
}

bool TModalRun::Serves(HWND window) const
{
    // The search starts at this run, so windows of runs begun inside it count and those of outer
    // runs do not.
    const auto self = std::find(ModalRuns.begin(), ModalRuns.end(), this);
    // Climbing the owner chain also covers a popup owned by the run's window.
    for (HWND top = GetAncestor(window, GA_ROOT); top != nullptr;
         top = ::GetWindow(top, GW_OWNER)) {
        if (std::any_of(self, ModalRuns.end(),
                        [top](const TModalRun* run) { return run->Window == top; }))
            return true;
    }
    return false;
}

void TModalRun::StopWatching()
{
    if (Hook != nullptr)
        UnhookWindowsHookEx(Hook);
    // A null hook also marks the run as no longer waiting for a window.
    Hook = nullptr;
}

// Only the innermost run still waiting for its window may take one, and a
// window only once (each waiting run has a hook of its own). A modal window
// is never created disabled (the system's own hidden helper windows are),
// nor as a child.
LRESULT CALLBACK TModalRun::WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    if (code != HCBT_CREATEWND)
        return result;
    const CREATESTRUCTA& created = *reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs;
    const auto window = reinterpret_cast<HWND>(wParam);
    if ((created.style & (WS_CHILD | WS_DISABLED)) != 0 || IsModalRunWindow(window))
        return result;
    const auto waiting = std::find_if(ModalRuns.rbegin(), ModalRuns.rend(),
                                      [](const TModalRun* run) { return run->Hook != nullptr; });
    // Only the innermost waiting run is compared; a window with another parent leaves it waiting.
    if (waiting != ModalRuns.rend() && created.hwndParent == (*waiting)->Owner) {
        (*waiting)->Window = window;
        (*waiting)->StopWatching();
    }
    return result;
}

} // namespace owl
