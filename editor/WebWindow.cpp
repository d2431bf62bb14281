#include "editor/WebWindow.h"

#include "project/WindowProperties.h"

#include <string>

namespace {

constexpr int BackButtonId = 100;
constexpr int ForwardButtonId = 101;
constexpr RECT BackBox = {0, 0, 50, 40};
constexpr RECT ForwardBox = {55, 0, 105, 40};
// The navigation row's height, line included.
constexpr int NavigationHeight = 45;
// DT_VCENTER takes effect only together with DT_SINGLELINE.
constexpr UINT CentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

void DrawBox(HDC dc, RECT box, const char* text)
{
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    DrawTextA(dc, text, -1, &box, CentredLine);
}

std::unique_ptr<owl::TButton> MakeButton(owl::TWindow* parent, int id, const char* text, RECT box)
{
    return std::make_unique<owl::TButton>(parent, id, text, box.left, box.top, box.right - box.left,
                                          box.bottom - box.top);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TWebWindow, TConDrawWindow)
    EV_WM_SIZE,
    EV_MESSAGE(WM_PAINT, EvPlaceholderPaint),
END_RESPONSE_TABLE;
// clang-format on

TWebWindow::TWebWindow(owl::TWindow* parent, const TWindowProperties* properties)
    : TConDrawWindow(parent, properties), BackButton(MakeButton(this, BackButtonId, "<<", BackBox)),
      ForwardButton(MakeButton(this, ForwardButtonId, ">>", ForwardBox))
{}

TWebWindow::~TWebWindow() = default;

void TWebWindow::SetupWindow()
{
    // The base set-up runs first because the calls below need the buttons' window handles.
    TConDrawWindow::SetupWindow();
    ShowWindow(BackButton->GetHandle(), SW_HIDE);
    ShowWindow(ForwardButton->GetHandle(), SW_HIDE);
}

void TWebWindow::EvSize(UINT type, int width, int height)
{
    TConDrawWindow::EvSize(type, width, height);
    // A minimised window reports a size of 0 by 0, which leaves nothing to repaint.
    if (width > 0 && height > 0)
        InvalidateRect(GetHandle(), nullptr, TRUE);
}

LRESULT TWebWindow::EvPlaceholderPaint(WPARAM, LPARAM)
{
    PaintPlaceholder();
    return 0;
}

void TWebWindow::PaintPlaceholder()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(GetHandle(), &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(GetHandle(), &client);
    const TWindowProperties& properties = *GetProperties();
    PaintWebPlaceholder(dc, client, properties.RuntimeUrl.GetText(),
                        properties.HideNavigationControls != 0);
    EndPaint(GetHandle(), &paint);
}

void PaintWebPlaceholder(HDC dc, RECT client, const char* runtimeUrl, bool hideNavigation)
{
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    if (!hideNavigation) {
        DrawBox(dc, BackBox, "<<");
        DrawBox(dc, ForwardBox, ">>");
    }
    const HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    SelectObject(dc, dashed);
    // The boxes end at y 40, so the line at 45 clears them. In a client area 405 high the text is
    // then centred between 45 and 405, at y 225; with navigation hidden it is centred on the full
    // height.
    const int lineY = hideNavigation ? 0 : NavigationHeight;
    MoveToEx(dc, 0, lineY, nullptr);
    LineTo(dc, client.right, lineY);
    if (!hideNavigation)
        client.top += NavigationHeight;
    // A std::string must not be built from a null pointer, so a null URL adds no text before the
    // sentence.
    const std::string text =
        std::string(runtimeUrl != nullptr ? runtimeUrl : "") + " will be displayed here in Runtime";
    DrawTextA(dc, text.c_str(), -1, &client, CentredLine);
    // A pen must not be deleted while it is selected into a device context, so the former pen goes
    // back first.
    SelectObject(dc, oldPen);
    DeleteObject(dashed);
}
