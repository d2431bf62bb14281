#include "project/Drawings.h"

#include <algorithm>

TDrawings::~TDrawings() { DeleteAll(); }

void TDrawings::Add(TMMIDrawWindow* window) { Windows.push_back(window); }

void TDrawings::Remove(TMMIDrawWindow* window)
{
    const auto found = std::find(Windows.begin(), Windows.end(), window);
    if (found != Windows.end())
        Windows.erase(found);
}

void TDrawings::DeleteItem(TMMIDrawWindow* window) { delete window; }

void TDrawings::DeleteAll()
{
    for (TMMIDrawWindow* window : Windows)
        DeleteItem(window);
    RemoveAll();
}

// A window without a handle has not been created yet, or is gone.
TMMIDrawWindow* TDrawings::FindById(int id) const
{
    for (TMMIDrawWindow* window : Windows) {
        if (window != nullptr && window->GetHandle() != nullptr && window->GetWindowId() == id)
            return window;
    }
    return nullptr;
}

void TDrawings::ForEach(TDrawWindowAction action, void* user) const
{
    for (TMMIDrawWindow* window : Windows)
        action(window, user);
}
