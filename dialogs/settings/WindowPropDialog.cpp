#include "dialogs/settings/WindowPropDialog.h"

#include "dialogs/common/SetTransparencyDialog.h"
#include "dialogs/security/PasswordDialog.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/AnsiPath.h"
#include "foundation/system/SystemChecks.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/MMIInputDialog.h"

#include <climits>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Place and size fields: a limit of five with the terminator (four typed);
// the reader takes up to five.
constexpr int WinPropNumberLimit = 5;
constexpr int WinPropNumberChars = 6;
// The user agent prompt's buffer, and what it lets the user type (with the
// terminator).
constexpr std::size_t WinPropAgentBuffer = 512;
constexpr int WinPropAgentSize = 255;

constexpr const char* WinPropRescaleCaption = "Rescale on Resize\n";
constexpr const char* WinPropRescaleText =
    "In order for window graphics to be correctly scaled, you must have disabled \"Show Window "
    "Contents While Dragging\" from the Windows Display Settings.\n\nCombobox graphics will only "
    "rescale their width, not height.";

// The controls of a web page's window, hidden for every other window.
constexpr std::initializer_list<int> WinPropUrlGroup = {
    IDT_WINPROP_URL,     IDE_WINPROP_URL,        IDT_WINPROP_REFRESH,        IDE_WINPROP_REFRESH,
    IDT_WINPROP_SECONDS, IDB_WINPROP_USER_AGENT, IDX_WINPROP_HIDE_NAVIGATION};

int WinPropCaptionId(int mode)
{
    switch (mode) {
        case TWindowPropDialog::NewWindow:
            return IDS_WINPROP_NEW_WINDOW;
        case TWindowPropDialog::EditWindow:
            return IDS_WINPROP_PROPERTIES;
        case TWindowPropDialog::CopyWindow:
            return IDS_WINPROP_COPY_WINDOW;
        case TWindowPropDialog::NewUrlWindow:
            return IDS_WINPROP_NEW_URL_WINDOW;
        default:
            return 0;
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TWindowPropDialog, TMMIDialog)
    EV_BN_CLICKED(IDX_WINPROP_BORDER, FollowFrame),
    EV_BN_CLICKED(IDX_WINPROP_CAPTION, FollowFrame),
    EV_BN_CLICKED(IDX_WINPROP_SYSTEM_MENU, FollowFrame),
    EV_BN_CLICKED(IDB_WINPROP_PASSWORD, CmPasswordProtect),
    EV_BN_CLICKED(IDX_WINPROP_OPEN_ON_ALARMS, CmOpenOnNewAlarms),
    EV_BN_CLICKED(IDX_WINPROP_CONTROLLER_SWITCH, CmAllowControllerSwitching),
    EV_BN_CLICKED(IDB_WINPROP_COLOR, CmBackgroundColor),
    EV_BN_CLICKED(IDX_WINPROP_RESCALE, CmRescaleOnResize),
    EV_BN_CLICKED(IDB_WINPROP_TRANSPARENCY, CmTransparency),
    EV_BN_CLICKED(IDB_WINPROP_USER_AGENT, CmUserAgent),
END_RESPONSE_TABLE;
// clang-format on

TWindowPropDialog::TWindowPropDialog(owl::TWindow* parent, TWindowProperties* properties, int mode,
                                     const TDrawings* windows)
    : TMMIDialog(parent, IDD_WINDOW_PROP), Properties(*properties), Mode(mode), Windows(windows),
      NameEdit(this, IDE_WINPROP_NAME), XEdit(this, IDE_WINPROP_X, WinPropNumberLimit),
      YEdit(this, IDE_WINPROP_Y, WinPropNumberLimit),
      WidthEdit(this, IDE_WINPROP_WIDTH, WinPropNumberLimit),
      HeightEdit(this, IDE_WINPROP_HEIGHT, WinPropNumberLimit),
      ScrollBarsBox(this, IDX_WINPROP_SCROLL_BARS), RescaleBox(this, IDX_WINPROP_RESCALE),
      HideNavigationBox(this, IDX_WINPROP_HIDE_NAVIGATION), BorderBox(this, IDX_WINPROP_BORDER),
      SizeHandlesBox(this, IDX_WINPROP_SIZE_HANDLES), CaptionBox(this, IDX_WINPROP_CAPTION),
      SystemMenuBox(this, IDX_WINPROP_SYSTEM_MENU), MinimizeBox(this, IDX_WINPROP_MINIMIZE),
      MaximizeBox(this, IDX_WINPROP_MAXIMIZE), InMemoryBox(this, IDX_WINPROP_IN_MEMORY),
      OpenOnAlarmsBox(this, IDX_WINPROP_OPEN_ON_ALARMS),
      DisableCloseBox(this, IDX_WINPROP_DISABLE_CLOSE),
      SwitchingBox(this, IDX_WINPROP_CONTROLLER_SWITCH), ChildRadio(this, IDR_WINPROP_CHILD),
      OverlayRadio(this, IDR_WINPROP_OVERLAY), PopupRadio(this, IDR_WINPROP_POPUP),
      ColorSwatch(this, IDB_WINPROP_COLOR,
                  properties->Background != nullptr
                      ? dynamic_cast<TMMIColor*>(properties->Background->GetColor())
                      : nullptr)
{}

int TWindowPropDialog::GetHelpContextId(int) const { return HelpContext; }

void TWindowPropDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    NameEdit.LimitText(TWindowProperties::MaxNameLength);
    ShowItems(WinPropUrlGroup, false);
    ShowItems({IDR_WINPROP_OVERLAY, IDX_WINPROP_MAXIMIZE}, false);
    const int captionId = WinPropCaptionId(Mode);
    SetCaption(captionId != 0 ? TStringResource(captionId).GetText() : "");
    if (Mode == NewUrlWindow) {
        ShowItems(WinPropUrlGroup, true);
        SetDlgItemInt(Handle, IDE_WINPROP_REFRESH, UINT(Properties.RefreshSeconds), TRUE);
    }
    InitialName = Properties.Name;
    if (Windows != nullptr)
        Window = Windows->FindByCaptionW(Properties.Name);
    ShowSettings();
    ShowRuntimeOptions();
    ShowFrame();
    CmOpenOnNewAlarms();
    CheckWhenSet(SwitchingBox, Properties.AllowControllerSwitch);
    CmAllowControllerSwitching();
    if (Mode == NewUrlWindow)
        DisableForWebPage();
    if (Window != nullptr && Window->IsA() == TypeId::TURLWindow) {
        ShowItems(WinPropUrlGroup, true);
        DisableForWebPage();
    }
    CheckWhenSet(RescaleBox, Properties.RescaleOnResize);
    CheckWhenSet(ScrollBarsBox, Properties.ShowScrollBars);
    CheckWhenSet(HideNavigationBox, Properties.HideNavigationControls);
    // The window fades through layered child windows, which Windows has from
    // 6.2 on; a new window has no window to fade yet.
    EnableItems({IDB_WINPROP_TRANSPARENCY},
                IsWindows8OrLater() && Mode != NewUrlWindow && Mode != NewWindow);
}

void TWindowPropDialog::ShowSettings()
{
    SetWindowTextW(NameEdit.GetHandle(), Properties.Name);
    SetDlgItemInt(Handle, IDE_WINPROP_X, UINT(Properties.X), TRUE);
    SetDlgItemInt(Handle, IDE_WINPROP_Y, UINT(Properties.Y), TRUE);
    SetDlgItemInt(Handle, IDE_WINPROP_WIDTH, UINT(Properties.Width), FALSE);
    SetDlgItemInt(Handle, IDE_WINPROP_HEIGHT, UINT(Properties.Height), FALSE);
}

// A window with alarm windows stays in memory to show them. Alarms open or
// keep open only a window with a summary or detailed alarm window.
void TWindowPropDialog::ShowRuntimeOptions()
{
    CheckWhenSet(InMemoryBox, Properties.AlwaysInMemory);
    if (HoldsAlarms()) {
        InMemoryBox.Check();
        owl::EnableControl(InMemoryBox, false);
    }
    if (Window != nullptr) {
        const bool alarmsShown = HoldsAlarms() && !Window->HasOnlyHistoryAlarms();
        EnableItems({IDX_WINPROP_OPEN_ON_ALARMS, IDX_WINPROP_DISABLE_CLOSE}, alarmsShown);
        if (!alarmsShown)
            Properties.OpenOnNewAlarms = 0;
    }
    CheckWhenSet(OpenOnAlarmsBox, Properties.OpenOnNewAlarms);
    CheckWhenSet(DisableCloseBox, Properties.DisableCloseOnAlarms);
}

void TWindowPropDialog::ShowFrame()
{
    if (Properties.WindowStyle == TWindowProperties::Overlay)
        OverlayRadio.Check();
    else if (Properties.WindowStyle == TWindowProperties::Popup)
        PopupRadio.Check();
    else
        ChildRadio.Check();
    CheckWhenSet(BorderBox, Properties.Border);
    CheckWhenSet(SizeHandlesBox, Properties.SizeHandles);
    CheckWhenSet(CaptionBox, Properties.HasCaption);
    CheckWhenSet(SystemMenuBox, Properties.SystemMenu);
    CheckWhenSet(MinimizeBox, Properties.MinimizeBox);
    FollowFrame();
}

void TWindowPropDialog::DisableForWebPage()
{
    EnableItems({IDX_WINPROP_IN_MEMORY, IDX_WINPROP_CONTROLLER_SWITCH, IDB_WINPROP_COLOR,
                 IDX_WINPROP_OPEN_ON_ALARMS, IDX_WINPROP_DISABLE_CLOSE, IDG_WINPROP_BACKGROUND},
                false);
}

// Every check runs, so each field shows its own refusal; the switching
// check alone ends the close at once.
bool TWindowPropDialog::CanClose()
{
    bool valid = StoreName();
    valid = StorePlaceAndSize() && valid;
    StoreFlags();
    if (Properties.AllowControllerSwitch != 0) {
        Properties.AlwaysInMemory = 0;
        if (!ValidateControllerSwitching())
            return false;
    }
    Properties.RescaleOnResize = RescaleBox.IsChecked() ? 1 : 0;
    Properties.ShowScrollBars = ScrollBarsBox.IsChecked() ? 1 : 0;
    return valid;
}

// Captions are compared exactly, so a window may change the letter case of
// its own name. A new URL window's name is not compared. The name becomes
// the caption of an 8-bit window and is kept in the project file as 8-bit
// text, so a name the ANSI code page cannot hold is refused: its fitted form
// ("Omega O" for "Omega Ω") would name the window otherwise than its own
// file does, and the next open would rename it after its file. The
// duplicate test compares that 8-bit form with the captions.
bool TWindowPropDialog::StoreName()
{
    std::vector<wchar_t> typed(TWindowProperties::MaxNameLength + 1, L'\0');
    GetWindowTextW(NameEdit.GetHandle(), typed.data(), int(typed.size()));
    TVantikStringW trimmed(typed.data());
    trimmed.Trim();
    Properties.SetName(trimmed.Length() > 0 ? trimmed.GetText() : L"");
    const std::wstring name = Properties.Name;
    const TStringResource title(IDS_WINPROP_NAME);
    const TEditFieldCheck check(Handle, NameEdit, title.GetText());
    if (name.empty())
        return check.RefuseMissing(IDS_WINPROP_NAME_REQUIRED) != 0;
    std::string stored;
    if (!ExactAnsiText(name.c_str(), stored))
        return check.Refuse(TStringResource(IDS_WINPROP_NAME_NOT_IN_CODE_PAGE).GetText()) != 0;
    const bool compared =
        Mode == NewWindow || Mode == CopyWindow || (Mode == EditWindow && name != InitialName);
    if (compared && Windows != nullptr && Windows->FindByCaption(stored.c_str()) != nullptr)
        return check.Refuse(TStringResource(IDS_WINPROP_NAME_EXISTS).GetText()) != 0;
    return true;
}

// A window has at least one pixel each way; it may stand anywhere.
bool TWindowPropDialog::StorePlaceAndSize()
{
    const struct {
        owl::TEdit& Edit;
        std::int32_t& Value;
        int TitleId;
        int Minimum;
    } fields[] = {{XEdit, Properties.X, IDS_WINPROP_X, INT_MIN},
                  {YEdit, Properties.Y, IDS_WINPROP_Y, INT_MIN},
                  {WidthEdit, Properties.Width, IDS_WINPROP_WIDTH, 1},
                  {HeightEdit, Properties.Height, IDS_WINPROP_HEIGHT, 1}};
    bool valid = true;
    for (const auto& field : fields) {
        int value = 0;
        if (ReadField(Handle, field.Edit, value,
                      TFieldRead<int>(WinPropNumberChars, field.TitleId)
                          .Required()
                          .Range(field.Minimum, INT_MAX)))
            field.Value = value;
        else
            valid = false;
    }
    return valid;
}

void TWindowPropDialog::StoreFlags()
{
    Properties.AlwaysInMemory = InMemoryBox.IsChecked() ? 1 : 0;
    Properties.OpenOnNewAlarms = CheckedAndEnabled(OpenOnAlarmsBox) ? 1 : 0;
    Properties.DisableCloseOnAlarms = DisableCloseBox.IsChecked() ? 1 : 0;
    if (ChildRadio.IsChecked())
        Properties.WindowStyle = TWindowProperties::Child;
    else if (OverlayRadio.IsChecked())
        Properties.WindowStyle = TWindowProperties::Overlay;
    else if (PopupRadio.IsChecked())
        Properties.WindowStyle = TWindowProperties::Popup;
    Properties.HasCaption = CheckedAndEnabled(CaptionBox) ? 1 : 0;
    Properties.Border = BorderBox.IsChecked() ? 1 : 0;
    Properties.SizeHandles = CheckedAndEnabled(SizeHandlesBox) ? 1 : 0;
    Properties.MinimizeBox = CheckedAndEnabled(MinimizeBox) ? 1 : 0;
    Properties.SystemMenu = SystemMenuBox.IsChecked() ? 1 : 0;
    Properties.MaximizeBox = MaximizeBox.IsChecked() ? 1 : 0;
    Properties.AllowControllerSwitch = SwitchingBox.IsChecked() ? 1 : 0;
}

void TWindowPropDialog::FollowFrame()
{
    const bool border = BorderBox.IsChecked();
    owl::EnableControl(SizeHandlesBox, border);
    owl::EnableControl(CaptionBox, border);
    const bool caption = border && CaptionBox.IsChecked();
    owl::EnableControl(SystemMenuBox, caption);
    owl::EnableControl(MinimizeBox, caption && SystemMenuBox.IsChecked());
}

// A window that may switch engines is loaded with its engine, never kept
// in memory; nor is one with a link to a web page. A window with alarm
// windows is kept in memory whatever the box says.
void TWindowPropDialog::CmAllowControllerSwitching()
{
    if (!SwitchingBox.IsChecked()) {
        owl::EnableControl(InMemoryBox, !HoldsAlarms());
    } else if (ValidateControllerSwitching()) {
        InMemoryBox.Uncheck();
        owl::EnableControl(InMemoryBox, false);
    } else {
        SwitchingBox.Uncheck();
    }
    if (HoldsUrlLink()) {
        InMemoryBox.Uncheck();
        owl::EnableControl(InMemoryBox, false);
    }
}

void TWindowPropDialog::CmOpenOnNewAlarms()
{
    EnableItems({IDB_WINPROP_PASSWORD}, !(HoldsAlarms() && OpenOnAlarmsBox.IsChecked()));
}

void TWindowPropDialog::CmRescaleOnResize()
{
    if (RescaleBox.IsChecked())
        ShowMessageBox(Handle, WinPropRescaleText, WinPropRescaleCaption,
                       MB_OK | MB_ICONEXCLAMATION);
}

void TWindowPropDialog::CmBackgroundColor() { ColorSwatch.CmChooseColor(); }

// Cancel keeps the window's password: the user only declined to change it.
void TWindowPropDialog::CmPasswordProtect()
{
    EditScrambledPassword(this, Properties.Password, "Enter Window Password");
}

// The window previews the percentage as a layered window. It starts from the
// transparency these settings hold, so that the dialog shows it and Cancel
// gives it back; whatever the answer, the editor shows the window opaque
// again, as the transparency takes effect at runtime.
void TWindowPropDialog::CmTransparency()
{
    if (Window == nullptr)
        return;
    const HWND handle = Window->GetHandle();
    SetWindowLongA(handle, GWL_EXSTYLE, GetWindowLongA(handle, GWL_EXSTYLE) | WS_EX_LAYERED);
    Window->SetOpacity(Properties.Alpha);
    {
        TSetTransparencyDialog transparency(this, Window);
        if (transparency.Execute() != IDOK)
            Window->SetOpacity(transparency.GetInitialOpacity());
    }
    Properties.Alpha = Window->GetOpacity();
    SetLayeredWindowAttributes(handle, 0, 255, LWA_ALPHA);
    Window->InvalidateAll();
    UpdateWindow(handle);
}

void TWindowPropDialog::CmUserAgent()
{
    std::vector<wchar_t> agent(WinPropAgentBuffer, L'\0');
    if (Properties.UserAgent.Length() > 0)
        std::wcsncpy(agent.data(), Properties.UserAgent.GetText(), agent.size() - 1);
    TMMIInputDialog prompt(this, "User Agent String", "Enter Custom User Agent String", nullptr,
                           WinPropAgentSize, agent.data());
    if (prompt.Execute() == IDOK)
        Properties.UserAgent.Assign(agent.data(), 0);
}

bool TWindowPropDialog::ValidateControllerSwitching() const
{
    auto* window = dynamic_cast<TConDrawWindow*>(Window);
    return window == nullptr || window->ValidateControlEngineSwitching();
}

bool TWindowPropDialog::HoldsAlarms() const
{
    return Window != nullptr && Window->HoldsAlarmWindow();
}

bool TWindowPropDialog::HoldsUrlLink() const
{
    const auto* window = dynamic_cast<const TConDrawWindow*>(Window);
    return window != nullptr && window->HasUrlControl();
}

void TWindowPropDialog::EnableItems(std::initializer_list<int> ids, bool enable) const
{
    for (const int id : ids)
        ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
}

void TWindowPropDialog::ShowItems(std::initializer_list<int> ids, bool show) const
{
    for (const int id : ids)
        ::ShowWindow(GetDlgItem(id), show ? SW_SHOW : SW_HIDE);
}

void TWindowPropDialog::CheckWhenSet(owl::TCheckBox& box, int flag)
{
    if (flag != 0)
        box.Check();
}

bool TWindowPropDialog::CheckedAndEnabled(const owl::TCheckBox& box)
{
    return box.IsChecked() && IsWindowEnabled(box.GetHandle()) != FALSE;
}
