/*
 * Divides the project's windows between two list boxes, those left alone and those the attribute
 * opens, closes or iconifies, and edits the rules for all the others. The list boxes are the
 * working state: Insert, Append, Remove and the action buttons only move or rewrite entries, and
 * CanClose rebuilds the attribute's items from the affected list. An entry of the window list
 * carries a plain window id, while an affected entry carries the id and the action packed
 * together. Set-up fills both lists and then takes the affected windows out of the first, and the
 * moves keep that separation.
 */
#include "dialogs/dynattr/DynAttrPopWindowDialog.h"

#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/PopWindowItem.h"
#include "project/Drawings.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The tab stop of the affected list, between the action and the name, in
// dialog units.
constexpr int PopWinTabStop = 26;
// How much narrower than the list the least scroll room is, in pixels.
constexpr int PopWinExtentMargin = 50;

// The action sits in the high 16 bits and the window id in the low 16: id 5 with action 2 gives
// 0x00020005. Only ids and actions that fit in 16 bits come back unchanged.
LPARAM PopWinEntryData(int windowId, int action)
{
    return LPARAM((std::uint32_t(action) << 16) | (std::uint32_t(windowId) & 0xFFFF));
}

int PopWinIdOf(LPARAM data) { return int(data & 0xFFFF); }
// The mask after the shift removes any sign bits that shifting a negative LPARAM would bring in.
int PopWinActionOf(LPARAM data) { return int((data >> 16) & 0xFFFF); }

// The word is for display only. An unknown code shows as question marks, yet the code itself stays
// in the entry's data and is saved from there.
const wchar_t* PopWinActionWord(int action)
{
    switch (action) {
        case WindowOpen:
            return L"Open";
        case WindowClose:
            return L"Close";
        case WindowIconify:
            return L"Iconify";
        default:
            return L"???";
    }
}

std::wstring PopWinEntryText(HWND list, int entry)
{
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, WPARAM(entry), 0);
    // Covers an empty entry and the negative result for an invalid place alike.
    if (length <= 0)
        return {};
    // LB_GETTEXT writes a terminator that LB_GETTEXTLEN does not count. A nine-character entry
    // gets a buffer of ten, and the resize then drops the terminator.
    std::wstring text(std::size_t(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, WPARAM(entry), LPARAM(text.data()));
    text.resize(std::size_t(length));
    return text;
}

// The window's name: the affected entry's text after the tab.
std::wstring PopWinNameOf(HWND list, int entry)
{
    const std::wstring text = PopWinEntryText(list, entry);
    // The action words hold no tab, so the first one is the separator and a tab inside a window's
    // name survives: "Close", tab, "Tank 1" gives "Tank 1".
    const std::size_t tab = text.find(L'\t');
    return tab == std::wstring::npos ? text : text.substr(tab + 1);
}

// The places of the selected entries, which callers take to be in ascending order when they walk
// them backwards to delete.
std::vector<int> PopWinSelected(HWND list)
{
    const LRESULT count = ::SendMessageW(list, LB_GETSELCOUNT, 0, 0);
    // The count is negative when the list box reports an error, and is then taken as no selection.
    std::vector<int> entries(std::size_t(std::max<LRESULT>(count, 0)));
    if (!entries.empty())
        ::SendMessageW(list, LB_GETSELITEMS, WPARAM(entries.size()), LPARAM(entries.data()));
    return entries;
}

int PopWinCount(HWND list) { return int(::SendMessageW(list, LB_GETCOUNT, 0, 0)); }

// The radios of a rule: no change, then those of its two codes.
struct TPopWinRule {
    int NoChange;
    int First;
    int FirstCode;
    int Second;
    int SecondCode;

    // A code the rule does not offer falls back to no change. For the if-open rule WindowClose
    // gives the close radio, while WindowOpen matches neither code and gives the no-change one.
    int RadioOf(int code) const
    {
        return code == FirstCode ? First : code == SecondCode ? Second : NoChange;
    }
    // The code of the checked radio: the third stands for its code whenever
    // neither of the others is checked.
    int CodeIn(HWND dialog) const
    {
        if (IsDlgButtonChecked(dialog, NoChange) == BST_CHECKED)
            return WindowNoChange;
        return IsDlgButtonChecked(dialog, First) == BST_CHECKED ? FirstCode : SecondCode;
    }
};

// Each rule offers the two states other than the one it is about. ShowRule also relies on a rule's
// three radio ids being consecutive, with the no-change radio first.
constexpr TPopWinRule PopWinIfOpen = {IDR_POPWIN_OPEN_NO_CHANGE, IDR_POPWIN_OPEN_ICONIFY,
                                      WindowIconify, IDR_POPWIN_OPEN_CLOSE, WindowClose};
constexpr TPopWinRule PopWinIfClosed = {IDR_POPWIN_CLOSED_NO_CHANGE, IDR_POPWIN_CLOSED_OPEN,
                                        WindowOpen, IDR_POPWIN_CLOSED_ICONIFY, WindowIconify};
constexpr TPopWinRule PopWinIfIconified = {IDR_POPWIN_ICONIFIED_NO_CHANGE,
                                           IDR_POPWIN_ICONIFIED_OPEN, WindowOpen,
                                           IDR_POPWIN_ICONIFIED_CLOSE, WindowClose};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrPopWindowDialog, TAttributeEditorDialog)
    EV_CHILD_NOTIFY_AND_ID(IDL_POPWIN_WINDOWS, LBN_SELCHANGE, CmListChange),
    EV_CHILD_NOTIFY_AND_ID(IDL_POPWIN_AFFECTED, LBN_SELCHANGE, CmListChange),
    EV_CHILD_NOTIFY_AND_ID(IDL_POPWIN_WINDOWS, LBN_SELCANCEL, CmListNotify),
    EV_CHILD_NOTIFY_AND_ID(IDL_POPWIN_AFFECTED, LBN_SELCANCEL, CmListNotify),
    EV_CHILD_NOTIFY_AND_ID(IDL_POPWIN_WINDOWS, LBN_DBLCLK, CmListNotify),
    EV_CHILD_NOTIFY_AND_ID(IDL_POPWIN_AFFECTED, LBN_DBLCLK, CmListNotify),
    EV_COMMAND(IDB_POPWIN_INSERT, CmInsert),
    EV_COMMAND(IDB_POPWIN_APPEND, CmAppend),
    EV_COMMAND(IDB_POPWIN_REMOVE_SELECTED, CmRemoveSelected),
    EV_COMMAND(IDB_POPWIN_REMOVE_ALL, CmRemoveAll),
    EV_COMMAND(IDB_POPWIN_DESELECT_ALL, CmDeselectAll),
    EV_COMMAND_AND_ID(IDB_POPWIN_NEW_OPEN, CmNewAction),
    EV_COMMAND_AND_ID(IDB_POPWIN_NEW_CLOSE, CmNewAction),
    EV_COMMAND_AND_ID(IDB_POPWIN_NEW_ICONIFY, CmNewAction),
    EV_COMMAND(IDR_POPWIN_OPEN_NO_CHANGE, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_OPEN_ICONIFY, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_OPEN_CLOSE, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_ICONIFIED_NO_CHANGE, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_ICONIFIED_OPEN, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_ICONIFIED_CLOSE, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_CLOSED_NO_CHANGE, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_CLOSED_OPEN, CmRuleClicked),
    EV_COMMAND(IDR_POPWIN_CLOSED_ICONIFY, CmRuleClicked),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrPopWindowDialog::TDynAttrPopWindowDialog(owl::TWindow* parent, TDynAttrPopWindow& attr,
                                                 const TDrawings& windows, bool closedMode)
    : TAttributeEditorDialog(parent, IDD_POP_WINDOW), Attr(attr), Windows(windows),
      ClosedMode(closedMode)
{
    // The fixed rules are written to the attribute at construction, before there is a window.
    // ShowRule then puts them into the radios, from which CanClose reads them back even though
    // they are hidden.
    if (ClosedMode) {
        Attr.othersIfOpen = WindowClose;
        Attr.othersIfIconified = WindowClose;
        Attr.othersIfClosed = WindowNoChange;
    }
}

int TDynAttrPopWindowDialog::GetHelpContextId(int controlId) const
{
    switch (controlId) {
        case IDL_POPWIN_WINDOWS:
        case IDB_POPWIN_INSERT:
        case IDB_POPWIN_APPEND:
        case IDR_POPWIN_DEFAULT_OPEN:
        case IDR_POPWIN_DEFAULT_CLOSE:
        case IDR_POPWIN_DEFAULT_ICONIFY:
            return WindowsHelpContext;
        case IDL_POPWIN_AFFECTED:
        case IDB_POPWIN_REMOVE_SELECTED:
        case IDB_POPWIN_REMOVE_ALL:
        case IDB_POPWIN_NEW_OPEN:
        case IDB_POPWIN_NEW_CLOSE:
        case IDB_POPWIN_NEW_ICONIFY:
            return AffectedHelpContext;
        default:
            // Relies on the nine rule radios having consecutive ids between these two.
            if (controlId >= IDR_POPWIN_OPEN_NO_CHANGE && controlId <= IDR_POPWIN_CLOSED_ICONIFY)
                return OthersHelpContext;
            return DialogHelpContext;
    }
}

void TDynAttrPopWindowDialog::SetupWindow()
{
    SuppressNotices = true;
    TAttributeEditorDialog::SetupWindow();
    // The handles are fetched after the base set-up, once the controls exist; almost every other
    // method works through them.
    WindowList = GetDlgItem(IDL_POPWIN_WINDOWS);
    AffectedList = GetDlgItem(IDL_POPWIN_AFFECTED);
    int tabStop = PopWinTabStop;
    ::SendMessageW(AffectedList, LB_SETTABSTOPS, 1, LPARAM(&tabStop));

    BeginFill(WindowList, Windows.Count());
    for (int index = 0; index < Windows.Count(); ++index)
        if (const TMMIDrawWindow* window = Windows.At(index))
            AddToWindowList(window->GetWindowId(), window->GetCaptionW());
    EndFill(WindowList);
    // Entries whose window is gone are left out, and so leave the attribute
    // at OK.
    BeginFill(AffectedList, Attr.GetItemCount());
    Attr.ForEachItemUntil(
        [](const TPopWindowItem* item, void* self) {
            auto& dialog = *static_cast<TDynAttrPopWindowDialog*>(self);
            if (dialog.Windows.FindById(int(item->windowId)) != nullptr)
                dialog.InsertAffected(-1, int(item->windowId), item->action);
            return false;
        },
        this);
    EndFill(AffectedList);
    // Needs both lists filled: all windows were listed above, and those that are affected are now
    // taken out again so that each stands in one list only.
    RemoveAffectedFromWindows();
    ::SendMessageW(AffectedList, LB_SETSEL, FALSE, -1);
    UpdateButtons();
    FitExtent(WindowList);
    FitExtent(AffectedList);

    CheckRadioButton(Handle, IDR_POPWIN_DEFAULT_OPEN, IDR_POPWIN_DEFAULT_ICONIFY,
                     IDR_POPWIN_DEFAULT_OPEN);
    // Done in closed mode too, since the hidden radios still supply the rules at OK.
    ShowRule();
    if (ClosedMode) {
        SetDlgItemTextA(Handle, IDG_POPWIN_ALL_OTHERS, "All Others: Closed");
        for (const int id : {IDG_POPWIN_IF_OPEN, IDG_POPWIN_IF_ICONIFIED, IDG_POPWIN_IF_CLOSED})
            ::ShowWindow(GetDlgItem(id), SW_HIDE);
        for (int id = IDR_POPWIN_OPEN_NO_CHANGE; id <= IDR_POPWIN_CLOSED_ICONIFY; ++id) {
            ::ShowWindow(GetDlgItem(id), SW_HIDE);
            // A hidden control can still answer its keyboard mnemonic, so it is disabled as well.
            // UpdateButtons returns early in closed mode and so does not enable the radios again.
            EnableWindow(GetDlgItem(id), FALSE);
        }
    }
    SuppressNotices = false;
}

void TDynAttrPopWindowDialog::CleanupWindow()
{
    ForgetEntryData(WindowList);
    ForgetEntryData(AffectedList);
    TAttributeEditorDialog::CleanupWindow();
}

void TDynAttrPopWindowDialog::ShowRule()
{
    const std::pair<const TPopWinRule&, int> rules[] = {
        {PopWinIfOpen, Attr.othersIfOpen},
        {PopWinIfClosed, Attr.othersIfClosed},
        {PopWinIfIconified, Attr.othersIfIconified}};
    // CheckRadioButton clears the whole id range and checks one radio in it, so the range must
    // cover exactly the three radios of the rule.
    for (const auto& [radios, code] : rules)
        CheckRadioButton(Handle, radios.NoChange, radios.NoChange + 2, radios.RadioOf(code));
}

void TDynAttrPopWindowDialog::AddToWindowList(int windowId, const std::wstring& name)
{
    AddEntry(WindowList, name.c_str(), windowId);
}

// A place of -1 appends the entry. The result is the place the entry got, or a negative value if
// the list box refused it, in which case no data is set.
int TDynAttrPopWindowDialog::InsertAffected(int at, int windowId, int action)
{
    const TMMIDrawWindow* window = Windows.FindById(windowId);
    const std::wstring text = std::wstring(PopWinActionWord(action)) + L'\t'
        + (window != nullptr ? std::wstring(window->GetCaptionW()) : std::wstring());
    const auto entry =
        int(::SendMessageW(AffectedList, LB_INSERTSTRING, WPARAM(at), LPARAM(text.c_str())));
    if (entry >= 0)
        ::SendMessageW(AffectedList, LB_SETITEMDATA, WPARAM(entry),
                       PopWinEntryData(windowId, action));
    return entry;
}

// From the last place to the first, so that the places still to delete
// stay where they were.
void TDynAttrPopWindowDialog::RemoveAffectedFromWindows()
{
    // The places are looked up once, before any deletion; the descending order below keeps them
    // valid.
    const auto places = EntriesByData(WindowList);
    std::vector<int> doomed;
    const int count = PopWinCount(AffectedList);
    for (int entry = 0; entry < count; ++entry) {
        const LPARAM data = ::SendMessageW(AffectedList, LB_GETITEMDATA, WPARAM(entry), 0);
        // Affected windows that were taken out earlier are no longer found and are passed over, so
        // CmAppend can call this with old and new entries mixed.
        if (const auto found = places.find(PopWinIdOf(data)); found != places.end())
            doomed.push_back(found->second);
    }
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    BeginFill(WindowList, 0);
    for (const int place : doomed) {
        ::SendMessageW(WindowList, LB_SETITEMDATA, WPARAM(place), 0);
        ::SendMessageW(WindowList, LB_DELETESTRING, WPARAM(place), 0);
    }
    EndFill(WindowList);
}

void TDynAttrPopWindowDialog::ReturnAffected(bool selectedOnly)
{
    std::vector<int> entries;
    if (selectedOnly) {
        entries = PopWinSelected(AffectedList);
    } else {
        entries.resize(std::size_t(PopWinCount(AffectedList)));
        for (std::size_t entry = 0; entry < entries.size(); ++entry)
            entries[entry] = int(entry);
    }
    BeginFill(WindowList, int(entries.size()));
    BeginFill(AffectedList, 0);
    // Going backwards keeps the places still to come valid. The id and the name must be read
    // before the entry is deleted, as the new window entry is built from them alone.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const LPARAM data = ::SendMessageW(AffectedList, LB_GETITEMDATA, WPARAM(*entry), 0);
        AddToWindowList(PopWinIdOf(data), PopWinNameOf(AffectedList, *entry));
        ::SendMessageW(AffectedList, LB_SETITEMDATA, WPARAM(*entry), 0);
        ::SendMessageW(AffectedList, LB_DELETESTRING, WPARAM(*entry), 0);
    }
    EndFill(AffectedList);
    EndFill(WindowList);
    UpdateButtons();
    FitExtent(WindowList);
    FitExtent(AffectedList);
    ::SetFocus(WindowList);
    RefreshOpenList();
}

// Estimates the scroll width from the longest entry's character count times the font's average
// character width, without measuring each text. With 40 characters of 7 pixels in a list 250
// pixels wide, the least extent is 200 and the result 280.
void TDynAttrPopWindowDialog::FitExtent(HWND list) const
{
    RECT client = {};
    GetClientRect(list, &client);
    int extent = client.right - client.left - PopWinExtentMargin;
    const HDC dc = GetDC(list);
    // A fresh device context has the default font, so the list's own is selected for the metrics,
    // and the old one is put back before the context is released.
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(::SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    LRESULT longest = 0;
    const int count = PopWinCount(list);
    for (int entry = 0; entry < count; ++entry)
        longest = std::max(longest, ::SendMessageW(list, LB_GETTEXTLEN, WPARAM(entry), 0));
    extent = std::max(extent, int(longest) * int(metrics.tmAveCharWidth));
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, WPARAM(std::max(extent, 0)), 0);
}

// Open is the answer whenever neither of the other two radios is checked.
int TDynAttrPopWindowDialog::DefaultAction() const
{
    if (IsDlgButtonChecked(Handle, IDR_POPWIN_DEFAULT_CLOSE) == BST_CHECKED)
        return WindowClose;
    if (IsDlgButtonChecked(Handle, IDR_POPWIN_DEFAULT_ICONIFY) == BST_CHECKED)
        return WindowIconify;
    return WindowOpen;
}

void TDynAttrPopWindowDialog::UpdateButtons()
{
    const int windows = PopWinCount(WindowList);
    const int affected = PopWinCount(AffectedList);
    const auto windowsSelected = int(::SendMessageW(WindowList, LB_GETSELCOUNT, 0, 0));
    const auto affectedSelected = int(::SendMessageW(AffectedList, LB_GETSELCOUNT, 0, 0));
    const bool canMove = windows > 0 && windowsSelected > 0;
    EnableWindow(GetDlgItem(IDB_POPWIN_APPEND), canMove);
    // Insert needs exactly one selected affected entry to mark the place; Append needs only a
    // selected window.
    EnableWindow(GetDlgItem(IDB_POPWIN_INSERT), canMove && affectedSelected == 1);
    EnableWindow(GetDlgItem(IDB_POPWIN_REMOVE_ALL), affected > 0);
    for (const int id :
         {IDT_POPWIN_NEW_ACTION, IDB_POPWIN_NEW_OPEN, IDB_POPWIN_NEW_CLOSE, IDB_POPWIN_NEW_ICONIFY,
          IDB_POPWIN_REMOVE_SELECTED, IDB_POPWIN_DESELECT_ALL})
        EnableWindow(GetDlgItem(id), affectedSelected > 0);
    // In closed mode the rule radios must stay disabled, as set-up left them.
    if (ClosedMode)
        return;
    // The rules for the other windows can be edited only while there are affected windows and
    // others besides them. The loops below rely on consecutive control ids.
    const bool both = windows > 0 && affected > 0;
    for (int id = IDT_POPWIN_ALL_OTHERS; id <= IDT_POPWIN_IF_CLOSED; ++id)
        EnableWindow(GetDlgItem(id), both);
    for (int id = IDR_POPWIN_OPEN_NO_CHANGE; id <= IDR_POPWIN_CLOSED_ICONIFY; ++id)
        EnableWindow(GetDlgItem(id), both);
}

// Only a changed selection is reported as a change; cancelled selections and double clicks go
// straight to CmListNotify and just update the buttons.
void TDynAttrPopWindowDialog::CmListChange(UINT id)
{
    NotifyChanged();
    CmListNotify(id);
}

void TDynAttrPopWindowDialog::CmListNotify(UINT) { UpdateButtons(); }

// Taken from the last selected to the first, each before the first
// selected affected entry, which is then the one just inserted: the windows
// keep their order.
void TDynAttrPopWindowDialog::CmInsert()
{
    const int action = DefaultAction();
    const std::vector<int> selected = PopWinSelected(WindowList);
    for (auto entry = selected.rbegin(); entry != selected.rend(); ++entry) {
        // Read anew on each pass, because the entry just inserted is selected and becomes the
        // first. With windows A and B chosen and X selected at place 2, B goes in at 2, then A at
        // 2, which gives A, B, X.
        const std::vector<int> affected = PopWinSelected(AffectedList);
        // With nothing selected, the entry goes to the top of the list.
        const int before = affected.empty() ? 0 : affected.front();
        const auto windowId = int(::SendMessageW(WindowList, LB_GETITEMDATA, WPARAM(*entry), 0));
        const int place = InsertAffected(before, windowId, action);
        ::SendMessageW(AffectedList, LB_SETSEL, TRUE, LPARAM(place));
        ::SendMessageW(WindowList, LB_SETITEMDATA, WPARAM(*entry), 0);
        ::SendMessageW(WindowList, LB_DELETESTRING, WPARAM(*entry), 0);
    }
    UpdateButtons();
    FitExtent(WindowList);
    ::SetFocus(AffectedList);
    RefreshOpenList();
}

void TDynAttrPopWindowDialog::CmAppend()
{
    const int action = DefaultAction();
    ::SendMessageW(AffectedList, LB_SETSEL, FALSE, -1);
    // Nothing is deleted from the window list inside the loop, so the places can be walked
    // forwards and the windows keep their order. The old selection was cleared first, so just the
    // appended entries end up selected.
    const std::vector<int> selected = PopWinSelected(WindowList);
    BeginFill(AffectedList, int(selected.size()));
    for (const int entry : selected) {
        const auto windowId = int(::SendMessageW(WindowList, LB_GETITEMDATA, WPARAM(entry), 0));
        const int place = InsertAffected(-1, windowId, action);
        ::SendMessageW(AffectedList, LB_SETSEL, TRUE, LPARAM(place));
    }
    EndFill(AffectedList);
    // Must come after the insertions, since it works out what to delete from the affected list's
    // contents.
    RemoveAffectedFromWindows();
    UpdateButtons();
    FitExtent(WindowList);
    FitExtent(AffectedList);
    ::SetFocus(AffectedList);
    RefreshOpenList();
}

void TDynAttrPopWindowDialog::CmRemoveSelected() { ReturnAffected(true); }

void TDynAttrPopWindowDialog::CmRemoveAll() { ReturnAffected(false); }

void TDynAttrPopWindowDialog::CmDeselectAll()
{
    ::SendMessageW(AffectedList, LB_SETSEL, FALSE, -1);
    // Clearing the selection by message brings no notice from the list box, so the buttons are
    // updated here.
    UpdateButtons();
    ::SetFocus(AffectedList);
    RefreshOpenList();
}

void TDynAttrPopWindowDialog::CmNewAction(UINT id)
{
    // Turns the button into its action by offset: the id one past IDB_POPWIN_NEW_OPEN gives
    // WindowOpen + 1. The button ids must therefore run in the same order and spacing as the
    // action codes.
    ChangeAction(int(id) - IDB_POPWIN_NEW_OPEN + WindowOpen);
}

void TDynAttrPopWindowDialog::ChangeAction(int action)
{
    // A list box cannot change an entry's text in place, so each one is deleted and inserted again
    // where it was. That leaves the other places valid, so a forward walk works, and reselecting
    // each entry leaves the counts behind the button states unchanged.
    for (const int entry : PopWinSelected(AffectedList)) {
        const LPARAM data = ::SendMessageW(AffectedList, LB_GETITEMDATA, WPARAM(entry), 0);
        ::SendMessageW(AffectedList, LB_SETITEMDATA, WPARAM(entry), 0);
        ::SendMessageW(AffectedList, LB_DELETESTRING, WPARAM(entry), 0);
        InsertAffected(entry, PopWinIdOf(data), action);
        ::SendMessageW(AffectedList, LB_SETSEL, TRUE, LPARAM(entry));
    }
    FocusControl(IDOK);
    RefreshOpenList();
}

// Accepts whatever the lists hold, an empty affected list included. The items are rebuilt from
// scratch in list order, so the order the user arranged is the order stored.
bool TDynAttrPopWindowDialog::CanClose()
{
    Attr.ClearItems();
    const int count = PopWinCount(AffectedList);
    for (int entry = 0; entry < count; ++entry) {
        const LPARAM data = ::SendMessageW(AffectedList, LB_GETITEMDATA, WPARAM(entry), 0);
        // The new item is handed to the attribute; the dialog keeps no pointer to it and does not
        // delete it.
        Attr.AddItem(new TPopWindowItem(std::uint32_t(PopWinIdOf(data)), PopWinActionOf(data)));
    }
    // In closed mode the hidden radios still hold what ShowRule checked, so this stores close,
    // close and no change again.
    Attr.othersIfOpen = PopWinIfOpen.CodeIn(Handle);
    Attr.othersIfIconified = PopWinIfIconified.CodeIn(Handle);
    Attr.othersIfClosed = PopWinIfClosed.CodeIn(Handle);
    return true;
}
