/*
 * Keeps an ordered list of draw window pointers and answers searches over it. Searches by id,
 * visibility, caption or caller's test run through two range scanners, FirstIn and LastIn, while
 * neighbour look-ups turn a window into its index first and step from there. Changes work on the
 * same vector, and destruction passes through the virtual DeleteItem, which is where an owning set
 * and a mere listing differ. Null entries are not refused on insertion, so the built-in searches
 * check for them.
 */
#include "project/Drawings.h"

#include "foundation/text/TextBuffer.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The room a caption is read into, terminator included: longer captions
// are compared by their first 128 characters.
constexpr int CaptionRoom = 129;

// Whether a test answers non-zero for the window.
auto Passing(TDrawingTest test, void* user)
{
    // The window is handed on unchecked, so a caller's test has to cope with a null entry if the
    // set holds one.
    return [test, user](TMMIDrawWindow* window) { return test(window, user) != 0; };
}

} // namespace

// Virtual calls made during destruction resolve to TDrawings::DeleteItem, even for a derived set,
// so every window still listed at this point is deleted.
TDrawings::~TDrawings() { DeleteAll(); }

// The range is half-open and not checked against the set: callers pass 0 <= from and to <=
// Count(). An empty range, as when from equals to, gives null.
template <class TMatch>
TMMIDrawWindow* TDrawings::FirstIn(int from, int to, TMatch match) const
{
    for (int index = from; index < to; ++index)
        if (match(Windows[static_cast<std::size_t>(index)]))
            return Windows[static_cast<std::size_t>(index)];
    return nullptr;
}

template <class TMatch>
TMMIDrawWindow* TDrawings::LastIn(int from, int to, TMatch match) const
{
    for (int index = to - 1; index >= from; --index)
        if (match(Windows[static_cast<std::size_t>(index)]))
            return Windows[static_cast<std::size_t>(index)];
    return nullptr;
}

TMMIDrawWindow* TDrawings::At(int index) const
{
    // Next, Previous, First and Last rely on this check: they may ask for -1 or Count() and get
    // null.
    return index >= 0 && index < Count() ? Windows[static_cast<std::size_t>(index)] : nullptr;
}

int TDrawings::IndexOf(const TMMIDrawWindow* window) const
{
    const auto found = std::find(Windows.begin(), Windows.end(), window);
    return found != Windows.end() ? static_cast<int>(found - Windows.begin()) : -1;
}

void TDrawings::InsertAt(int index, TMMIDrawWindow* window)
{
    // A negative index inserts at the front: with three windows, -2 becomes 0 and 7 becomes 3, the
    // end.
    Windows.insert(Windows.begin() + std::clamp(index, 0, Count()), window);
}

void TDrawings::ReplaceAt(int index, TMMIDrawWindow* window)
{
    // Taking the old window out shifts its followers down, and the insertion shifts them back:
    // replacing index 1 of A, B, C by X gives A, C and then A, X, C.
    DeleteAt(index);
    InsertAt(index, window);
}

TMMIDrawWindow* TDrawings::RemoveAt(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    TMMIDrawWindow* window = Windows[static_cast<std::size_t>(index)];
    Windows.erase(Windows.begin() + index);
    return window;
}

void TDrawings::DeleteAt(int index) { DeleteItem(RemoveAt(index)); }

void TDrawings::Add(TMMIDrawWindow* window) { Windows.push_back(window); }

// For a window not in the set IndexOf gives -1, which RemoveAt turns away, so nothing changes.
void TDrawings::Remove(TMMIDrawWindow* window) { RemoveAt(IndexOf(window)); }

void TDrawings::Delete(TMMIDrawWindow* window)
{
    const int index = IndexOf(window);
    if (index >= 0)
        DeleteAt(index);
}

void TDrawings::DeleteItem(TMMIDrawWindow* window) { delete window; }

void TDrawings::DeleteAll()
{
    // The pointers stay listed until the loop ends, so DeleteItem must not add to or remove from
    // this set.
    for (TMMIDrawWindow* window : Windows)
        DeleteItem(window);
    RemoveAll();
}

void TDrawings::MoveToEnd(TMMIDrawWindow* window)
{
    if (window == nullptr)
        return;
    // Removing first keeps the window from standing in the set twice.
    Remove(window);
    Add(window);
}

void TDrawings::MoveToFront(TMMIDrawWindow* window)
{
    if (window == nullptr)
        return;
    Remove(window);
    InsertAt(0, window);
}

// A window without a handle has not been created yet, or is gone.
TMMIDrawWindow* TDrawings::FindById(int id) const
{
    return FirstIn(0, Count(), [id](const TMMIDrawWindow* window) {
        return window != nullptr && window->GetHandle() != nullptr && window->GetWindowId() == id;
    });
}

TMMIDrawWindow* TDrawings::FirstVisible() const
{
    return FirstIn(0, Count(), [](const TMMIDrawWindow* window) {
        // A minimized window still counts as visible to IsWindowVisible, hence the separate
        // IsIconic check.
        return window != nullptr && IsWindowVisible(window->GetHandle())
            && !IsIconic(window->GetHandle());
    });
}

// The draw windows are 8-bit windows: their captions hold the name as the
// ANSI code page gives it, so names are compared in that form. Reading the
// caption wide would give the 8-bit form widened, which a name with a
// character outside the code page never equals.
TMMIDrawWindow* TDrawings::FindByCaption(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    return FirstIn(0, Count(), [text](const TMMIDrawWindow* window) {
        if (window == nullptr)
            return false;
        // Zeroed, so a caption that cannot be read compares as empty.
        char caption[CaptionRoom] = {};
        GetWindowTextA(window->GetHandle(), caption, CaptionRoom);
        return std::string_view(caption) == text;
    });
}

TMMIDrawWindow* TDrawings::FindByCaptionW(const wchar_t* text) const
{
    return text != nullptr ? FindByCaption(daskel::detail::WideToAnsi(text).c_str()) : nullptr;
}

TMMIDrawWindow* TDrawings::FirstThat(TDrawingTest test, void* user) const
{
    return FirstIn(0, Count(), Passing(test, user));
}

TMMIDrawWindow* TDrawings::LastThat(TDrawingTest test, void* user) const
{
    return LastIn(0, Count(), Passing(test, user));
}

TMMIDrawWindow* TDrawings::Next(const TMMIDrawWindow* window) const
{
    const int index = IndexOf(window);
    return index >= 0 ? At(index + 1) : nullptr;
}

TMMIDrawWindow* TDrawings::Previous(const TMMIDrawWindow* window) const
{
    const int index = IndexOf(window);
    return index >= 0 ? At(index - 1) : nullptr;
}

TMMIDrawWindow* TDrawings::NextWrapped(const TMMIDrawWindow* window) const
{
    const int index = IndexOf(window);
    // A found window means Count() is at least 1, so the remainder is defined. Of three windows,
    // index 2 gives 3 % 3 = 0; a lone window is its own successor.
    return index >= 0 ? At((index + 1) % Count()) : nullptr;
}

TMMIDrawWindow* TDrawings::NextThat(const TMMIDrawWindow* window, TDrawingTest test,
                                    void* user) const
{
    const int index = IndexOf(window);
    return index >= 0 ? FirstIn(index + 1, Count(), Passing(test, user)) : nullptr;
}

TMMIDrawWindow* TDrawings::PreviousThat(const TMMIDrawWindow* window, TDrawingTest test,
                                        void* user) const
{
    const int index = IndexOf(window);
    // The range ends before index, so the window itself is not tested, and the first window has
    // nothing before it.
    return index >= 0 ? LastIn(0, index, Passing(test, user)) : nullptr;
}

// Walks a copy, so that collecting into this set itself stays safe.
void TDrawings::CollectThat(TDrawingTest test, TDrawings& target, void* user) const
{
    for (TMMIDrawWindow* window : std::vector<TMMIDrawWindow*>(Windows))
        if (test(window, user) == 1)
            target.Add(window);
}

void TDrawings::ForEach(TDrawingAction action, void* user) const
{
    // This walks the live vector, unlike CollectThat, so the action must not insert or remove
    // windows in this set.
    for (TMMIDrawWindow* window : Windows)
        action(window, user);
}

void TDrawings::ForEachReverse(TDrawingAction action, void* user) const
{
    for (auto window = Windows.rbegin(); window != Windows.rend(); ++window)
        action(*window, user);
}

void TDrawings::ForEach(TDrawWindowAction action, void* user) const
{
    for (TMMIDrawWindow* window : Windows)
        action(window, user);
}
