/*
 * Holds a window's port bound for the life of an object and undoes that binding at its end.
 * RepaintBounds invalidates a graphic's rectangle within such a stretch.
 */
#include "editor/PortBinding.h"

#include "editor/GWindow.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"

TWindowPortBinding::TWindowPortBinding(TGWindow& window) : Window(window)
{
    TPort* port = window.GetPort();
    if (port == nullptr || window.GetHandle() == nullptr)
        return;
    if (port->GetWindow() == &window) {
        Bound = true;
        return;
    }
    port->SetGraphSpace(window.GetGraphSpace());
    Attached = Bound = port->AttachWindow(&window) != 0;
}

TPort* TWindowPortBinding::GetPort() const { return Bound ? Window.GetPort() : nullptr; }

void TWindowPortBinding::Release()
{
    if (Attached)
        Window.GetPort()->Detach();
    Attached = Bound = false;
}

void RepaintBounds(TGWindow& window, const TGraphic& graphic)
{
    {
        const TWindowPortBinding binding(window);
        TPort* port = binding.GetPort();
        if (port == nullptr)
            return;
        TMathRect bounds;
        graphic.GetBounds(bounds);
        port->InvalidateArea(&bounds, 1);
    }
    // The inner block has ended the binding by now. UpdateWindow runs the window's painting before
    // it returns, so that painting does not start inside this stretch.
    UpdateWindow(window.GetHandle());
}
