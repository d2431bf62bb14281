/*
 * Routes the two dynamic-attribute commands to the frame's counting handlers and sets its window
 * and drawing defaults.
 */
#include "DrawWindowTesting.h"

namespace editor_testing {

// clang-format off
DEFINE_RESPONSE_TABLE1(DrawTestFrame, owl::TFrameWindow)
    EV_COMMAND(CM_EDIT_DYNAMIC_ATTRIBUTES, CmEditDynamicAttributes),
    EV_COMMAND(CM_VIEW_DYNAMIC_ATTRIBUTES, CmViewDynamicAttributes),
END_RESPONSE_TABLE;
// clang-format on

DrawTestFrame::DrawTestFrame() : TFrameWindow(nullptr, "Draw window test frame")
{
    // Clipping keeps the frame from painting over its child draw windows.
    Attr().Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    Attr().X = 0;
    Attr().Y = 0;
    Attr().W = 1000;
    Attr().H = 800;
    // The member initializers have already created these three objects.
    Pen->SetWidth(3);
    Brush->SetStyle(bsFirstPattern);
    TextPen->SetHeight(27);
}

} // namespace editor_testing
