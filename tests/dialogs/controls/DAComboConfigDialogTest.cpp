// The combo-box configuration dialog, driven by ids and commands: which
// buttons and boxes each choice of entry offers, the entry prompts, the
// attribute editors (a double stands in for them), the "Enabled" boxes, the
// security menu with its Copy and Paste, and what OK and Cancel leave in the
// combo.

#include "dialogs/controls/DAComboConfigDialog.h"

#include "controls/DACombo.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/AttributeEditor.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "resources/dialogs/controls/DAComboConfigDialogIds.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "resources/foundation/DialogIds.h"
#include "security/PermissionList.h"

#include "support/BalloonRecorder.h"
#include "support/DenyingPermissions.h"
#include "support/DialogDriving.h"
#include "support/FailingObjectSecurity.h"
#include "support/HtmlHelpRecorder.h"
#include "support/ListViewText.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ShownMenus.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::Click;
using testing_support::DenyingList;
using testing_support::FailingObjectSecurity;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TShownMenus;
using testing_support::WhenShown;
using testing_support::Written;

namespace {

using TEditCall = std::pair<TAttrFamily, int>;

// Stands in for the attribute editors: notes each call, lets the test
// change the attribute as an editor would, and answers as told.
struct EditorDouble {
    static inline std::vector<TEditCall> Calls;
    static inline bool Answer = true;
    static inline std::function<void(TDynamicAttr&)> Change;

    static bool Edit(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow*)
    {
        Calls.emplace_back(family, kind);
        if (Change)
            Change(attr);
        return Answer;
    }

    EditorDouble()
    {
        Calls.clear();
        Answer = true;
        Change = nullptr;
        SetAttributeEditor(&Edit);
    }
    ~EditorDouble() { SetAttributeEditor(nullptr); }
};

// An entry with operator-driven attributes of the given kinds, each enabled.
std::unique_ptr<TStringDynamicObject> Entry(const wchar_t* text, std::vector<int> kinds = {},
                                            bool textIn = false)
{
    auto entry = std::make_unique<TStringDynamicObject>(text);
    for (const int kind : kinds)
        entry->GetOrCreateInterface().SetOperatorAttr(
            kind == SendValueKind ? static_cast<TDynamicAttr*>(new TDynAttrSendData)
                                  : new TDynAttrSendDiscrete);
    if (textIn)
        entry->GetOrCreateInterface().SetEngineAttr(new TDynAttrTextIn);
    return entry;
}

bool SameList(const TPermissionList* list, const TPermissionList& expected)
{
    return list != nullptr && (*list == expected) != 0;
}

// The dialog open, modeless, on a combo with the entries.
class OpenDialog {
  public:
    explicit OpenDialog(std::vector<std::unique_ptr<TStringDynamicObject>> entries = {})
        : Combo(nullptr, 0, 0, 100, 24, 1)
    {
        for (auto& entry : entries)
            Combo.AddItem(std::move(entry));
        Dialog = std::make_unique<TDlgDACombo>(nullptr, Combo);
        EXPECT_TRUE(Dialog->Create());
        Dialog->Show(SW_SHOW);
    }

    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    bool Checked(int id) const
    {
        return IsDlgButtonChecked(Dialog->GetHandle(), id) == BST_CHECKED;
    }
    HWND List() const { return Item(IDC_DACOMBO_ENTRIES); }
    void Choose(int row) const
    {
        ListView_SetItemState(List(), -1, 0, LVIS_SELECTED);
        if (row >= 0)
            ListView_SetItemState(List(), row, LVIS_SELECTED, LVIS_SELECTED);
    }
    int Chosen() const { return ListView_GetNextItem(List(), -1, LVNI_SELECTED); }
    std::vector<std::wstring> Rows() const
    {
        std::vector<std::wstring> rows;
        for (int row = 0; row < ListView_GetItemCount(List()); ++row)
            rows.push_back(testing_support::ListViewCellText(List(), row, 0));
        return rows;
    }
    std::vector<std::wstring> ComboTexts() const
    {
        std::vector<std::wstring> texts;
        for (const TStringDynamicObject* entry : Combo.GetItems())
            texts.emplace_back(entry->GetText() != nullptr ? entry->GetText() : L"");
        return texts;
    }
    // Answers the entry prompt with the text, or cancels it.
    void Prompt(int command, const char* caption, const std::wstring& text, int answer = IDOK)
    {
        const WhenShown prompt(caption, [&](HWND box) {
            SetWindowTextW(GetDlgItem(box, IDE_MMI_INPUT_TEXT), text.c_str());
            Press(box, answer);
        });
        Press(*Dialog, command);
        EXPECT_TRUE(prompt.Done()) << caption;
    }
    // What the list sends its dialog on a right click.
    void RightClick() const
    {
        NMITEMACTIVATE click = {};
        click.hdr.hwndFrom = List();
        click.hdr.idFrom = IDC_DACOMBO_ENTRIES;
        click.hdr.code = NM_RCLICK;
        click.iItem = -1;
        SendMessageA(Dialog->GetHandle(), WM_NOTIFY, IDC_DACOMBO_ENTRIES, LPARAM(&click));
    }
    TDynamicAttr* ComboAttr(int entry, int kind) const
    {
        const TDynObjInterface* container = Combo.GetItem(entry)->GetInterface();
        return container != nullptr ? container->GetOperatorAttr(kind, 0) : nullptr;
    }

    TDACombo Combo;
    std::unique_ptr<TDlgDACombo> Dialog;
};

// Every byte of the combo's entries: texts, flags and attribute containers.
testing_support::Bytes EntryBytes(const TDACombo& combo)
{
    return Written([&](owl::opstream& os) {
        for (const TStringDynamicObject* entry : combo.GetItems()) {
            os << entry->Length();
            for (int i = 0; i < entry->Length(); ++i)
                os << static_cast<unsigned short>(entry->GetText()[i]);
            os << static_cast<unsigned>(entry->GetFlags());
            os << static_cast<const TDynObjInterface*>(entry->GetInterface());
        }
    });
}

// The grey state of Copy and Paste of a security menu shown.
struct TShownSecurityMenu {
    bool CopyGreyed;
    bool PasteGreyed;
};

} // namespace

// With no entry only "Add..." is offered. A new entry is chosen, with every
// box clear; "Security..." waits for its first attribute and "Text In..."
// for the placeholder. A cancelled prompt adds nothing.
TEST(DAComboConfigDialog, AddChoosesTheNewEntryOnAnEmptyCombo)
{
    const EditorDouble editor;
    OpenDialog open;
    for (int id = IDB_DACOMBO_MODIFY; id <= IDX_DACOMBO_TEXT_IN; ++id)
        EXPECT_FALSE(open.Enabled(id)) << id;
    EXPECT_TRUE(open.Enabled(IDB_DACOMBO_ADD));

    const struct {
        std::wstring Typed;
        int Answer;
        std::vector<std::wstring> Rows;
        bool TextIn;
    } cases[] = {
        {L"Pump", IDCANCEL, {}, false},
        {L"Pump", IDOK, {L"Pump"}, false},
        {L"Level ###", IDOK, {L"Pump", L"Level ###"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.Typed) + (c.Answer == IDOK ? " added" : " cancelled"));
        open.Prompt(IDB_DACOMBO_ADD, "Add Entry", c.Typed, c.Answer);
        EXPECT_EQ(open.Rows(), c.Rows);
        if (c.Rows.empty()) {
            EXPECT_FALSE(open.Enabled(IDB_DACOMBO_MODIFY));
            continue;
        }
        EXPECT_EQ(open.Chosen(), int(c.Rows.size()) - 1);
        for (int id = IDX_DACOMBO_SEND_VALUE; id <= IDX_DACOMBO_TEXT_IN; ++id) {
            EXPECT_FALSE(open.Checked(id)) << id;
            EXPECT_FALSE(open.Enabled(id)) << id;
        }
        EXPECT_TRUE(open.Enabled(IDB_DACOMBO_MODIFY));
        EXPECT_TRUE(open.Enabled(IDB_DACOMBO_SEND_VALUE));
        EXPECT_FALSE(open.Enabled(IDB_DACOMBO_SECURITY));
        EXPECT_EQ(open.Enabled(IDB_DACOMBO_TEXT_IN), c.TextIn);
    }
}

// Renaming an entry so that it loses the placeholder drops its Text In
// attribute, and the container when nothing else is left in it.
TEST(DAComboConfigDialog, ModifyWithoutThePlaceholderDropsTextIn)
{
    const struct {
        const char* What;
        std::vector<int> Kinds;
        std::wstring Typed;
        bool KeepsTextIn;
        bool KeepsContainer;
    } cases[] = {
        {"Text In alone", {}, L"Level", false, false},
        {"beside Send Value", {SendValueKind}, L"Level", false, true},
        {"placeholder kept", {}, L"Level ##.#", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const EditorDouble editor;
        std::vector<std::unique_ptr<TStringDynamicObject>> entries;
        entries.push_back(Entry(L"Level #", c.Kinds, true));
        OpenDialog open(std::move(entries));
        open.Choose(0);
        EXPECT_TRUE(open.Checked(IDX_DACOMBO_TEXT_IN));
        EXPECT_FALSE(open.Enabled(IDX_DACOMBO_TEXT_IN));

        open.Prompt(IDB_DACOMBO_MODIFY, "Modify Entry Text", c.Typed);
        EXPECT_EQ(open.Rows(), std::vector<std::wstring>{c.Typed});
        EXPECT_EQ(open.Chosen(), -1);
        Press(*open.Dialog, IDOK);

        ASSERT_EQ(open.ComboTexts(), std::vector<std::wstring>{c.Typed});
        const TDynObjInterface* container = open.Combo.GetItem(0)->GetInterface();
        ASSERT_EQ(container != nullptr, c.KeepsContainer);
        if (container != nullptr) {
            EXPECT_EQ(container->GetEngineAttr(TextInKind) != nullptr, c.KeepsTextIn);
        }
    }
}

// The moves offered follow the chosen row; a move keeps the entry chosen,
// and OK hands the combo the order shown. Delete asks first.
TEST(DAComboConfigDialog, MovesAreOfferedOnlyWhereTheEntryCanGo)
{
    std::vector<std::unique_ptr<TStringDynamicObject>> entries;
    for (const wchar_t* text : {L"A", L"B", L"C"})
        entries.push_back(Entry(text));
    OpenDialog open(std::move(entries));

    const struct {
        int Row;
        bool Up;
        bool Down;
    } offers[] = {{-1, false, false}, {0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& offer : offers) {
        open.Choose(offer.Row);
        EXPECT_EQ(open.Enabled(IDB_DACOMBO_MOVE_UP), offer.Up) << offer.Row;
        EXPECT_EQ(open.Enabled(IDB_DACOMBO_MOVE_DOWN), offer.Down) << offer.Row;
    }

    open.Choose(0);
    Press(*open.Dialog, IDB_DACOMBO_MOVE_DOWN);
    EXPECT_EQ(open.Rows(), (std::vector<std::wstring>{L"B", L"A", L"C"}));
    EXPECT_EQ(open.Chosen(), 1);
    Press(*open.Dialog, IDB_DACOMBO_MOVE_DOWN);
    EXPECT_EQ(open.Rows(), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    EXPECT_EQ(open.Chosen(), 2);
    EXPECT_FALSE(open.Enabled(IDB_DACOMBO_MOVE_DOWN));

    MessageBoxRecorder boxes({IDNO, IDYES});
    open.Choose(0);
    Press(*open.Dialog, IDB_DACOMBO_DELETE);
    Press(*open.Dialog, IDB_DACOMBO_DELETE);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Delete \"B\"?");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Delete Entry");
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
              UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(open.Rows(), (std::vector<std::wstring>{L"C", L"A"}));

    Press(*open.Dialog, IDOK);
    EXPECT_EQ(open.ComboTexts(), (std::vector<std::wstring>{L"C", L"A"}));
}

// Delete with nothing chosen points at the button instead of asking.
TEST(DAComboConfigDialog, DeleteWithoutAChosenEntryShowsItsBalloon)
{
    std::vector<std::unique_ptr<TStringDynamicObject>> entries;
    entries.push_back(Entry(L"A"));
    OpenDialog open(std::move(entries));
    BalloonRecorder balloons;
    Press(*open.Dialog, IDB_DACOMBO_DELETE);
    ASSERT_NO_FATAL_FAILURE(balloons.ExpectOnlyError(open.Item(IDB_DACOMBO_DELETE), "Delete Entry",
                                                     "You must select an entry to delete."));
    EXPECT_EQ(open.Rows(), std::vector<std::wstring>{L"A"});
}

// A cleared "Enabled" box keeps the attribute but switched off, and OK
// stores it so; it then shows greyed and clear, until its editor is left
// with OK again.
TEST(DAComboConfigDialog, AClearedEnabledBoxIsStoredDisabled)
{
    const EditorDouble editor;
    std::vector<std::unique_ptr<TStringDynamicObject>> entries;
    entries.push_back(Entry(L"Start", {SendValueKind}));
    OpenDialog open(std::move(entries));
    open.Choose(0);
    ASSERT_TRUE(open.Enabled(IDX_DACOMBO_SEND_VALUE));
    ASSERT_TRUE(open.Checked(IDX_DACOMBO_SEND_VALUE));
    EXPECT_TRUE(open.Enabled(IDB_DACOMBO_SECURITY));

    Click(open.Item(IDX_DACOMBO_SEND_VALUE));
    open.Choose(-1);
    open.Choose(0);
    EXPECT_FALSE(open.Enabled(IDX_DACOMBO_SEND_VALUE));
    EXPECT_FALSE(open.Checked(IDX_DACOMBO_SEND_VALUE));
    Press(*open.Dialog, IDOK);
    ASSERT_NE(open.ComboAttr(0, SendValueKind), nullptr);
    EXPECT_EQ(open.ComboAttr(0, SendValueKind)->IsEnabled(), 0);

    OpenDialog reopened([&] {
        std::vector<std::unique_ptr<TStringDynamicObject>> copies;
        copies.emplace_back(open.Combo.GetItem(0)->Clone());
        return copies;
    }());
    reopened.Choose(0);
    EXPECT_FALSE(reopened.Checked(IDX_DACOMBO_SEND_VALUE));
    Press(*reopened.Dialog, IDB_DACOMBO_SEND_VALUE);
    EXPECT_EQ(editor.Calls, (std::vector<TEditCall>{{TAttrFamily::OperatorDriven, SendValueKind}}));
    EXPECT_TRUE(reopened.Enabled(IDX_DACOMBO_SEND_VALUE));
    EXPECT_TRUE(reopened.Checked(IDX_DACOMBO_SEND_VALUE));
    Press(*reopened.Dialog, IDOK);
    EXPECT_EQ(reopened.ComboAttr(0, SendValueKind)->IsEnabled(), 1);
}

// Each button opens the editor of its own attribute; OK stores the edited
// copy enabled and checks the box, Cancel leaves the entry without one.
TEST(DAComboConfigDialog, AttributeButtonsOpenTheirEditors)
{
    const struct {
        int Button;
        TAttrFamily Family;
        int Kind;
    } buttons[] = {
        {IDB_DACOMBO_SEND_VALUE, TAttrFamily::OperatorDriven, SendValueKind},
        {IDB_DACOMBO_SEND_DISCRETE, TAttrFamily::OperatorDriven, SendDiscreteKind},
        {IDB_DACOMBO_SEND_STRING, TAttrFamily::OperatorDriven, SendStringKind},
        {IDB_DACOMBO_WINDOWS, TAttrFamily::OperatorDriven, WindowsKind},
        {IDB_DACOMBO_DOWNLOAD_RECIPE, TAttrFamily::OperatorDriven, DownloadRecipeKind},
        {IDB_DACOMBO_UPLOAD_RECIPE, TAttrFamily::OperatorDriven, UploadRecipeKind},
        {IDB_DACOMBO_APPLICATION, TAttrFamily::OperatorDriven, LaunchApplicationKind},
        {IDB_DACOMBO_MENU_ITEM, TAttrFamily::OperatorDriven, ExecuteMenuItemKind},
        {IDB_DACOMBO_READ_CLEAR, TAttrFamily::OperatorDriven, ReadClearKind},
        {IDB_DACOMBO_TEXT_IN, TAttrFamily::EngineDriven, TextInKind},
    };
    for (const auto& b : buttons) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(testing::Message() << "button " << b.Button << (ok ? " OK" : " Cancel"));
            EditorDouble editor;
            editor.Answer = ok;
            // Editors change their attribute; the stored one is enabled anyway.
            editor.Change = [](TDynamicAttr& attr) { attr.Disable(); };
            std::vector<std::unique_ptr<TStringDynamicObject>> entries;
            entries.push_back(Entry(L"Flow #"));
            OpenDialog open(std::move(entries));
            open.Choose(0);
            Press(*open.Dialog, b.Button);
            EXPECT_EQ(editor.Calls, (std::vector<TEditCall>{{b.Family, b.Kind}}));
            EXPECT_EQ(open.Checked(b.Button + 10), ok);
            EXPECT_EQ(open.Enabled(IDB_DACOMBO_SECURITY), ok);
            Press(*open.Dialog, IDOK);
            const TDynObjInterface* container = open.Combo.GetItem(0)->GetInterface();
            ASSERT_EQ(container != nullptr, ok);
            if (!ok)
                continue;
            const TDynamicAttr* attr = b.Family == TAttrFamily::EngineDriven
                ? container->GetEngineAttr(b.Kind)
                : container->GetOperatorAttr(b.Kind, 0);
            ASSERT_NE(attr, nullptr);
            EXPECT_EQ(attr->IsEnabled(), 1);
        }
    }
}

// Without editors installed the attribute buttons are not offered.
TEST(DAComboConfigDialog, WithoutEditorsTheAttributeButtonsAreGreyed)
{
    std::vector<std::unique_ptr<TStringDynamicObject>> entries;
    entries.push_back(Entry(L"Flow #", {SendValueKind}));
    OpenDialog open(std::move(entries));
    open.Choose(0);
    for (int id = IDB_DACOMBO_SEND_VALUE; id <= IDB_DACOMBO_TEXT_IN; ++id)
        EXPECT_FALSE(open.Enabled(id)) << id;
    EXPECT_TRUE(open.Enabled(IDX_DACOMBO_SEND_VALUE));
}

// Read/Clear needs the placeholder: without it a stop box says so and no
// editor opens.
TEST(DAComboConfigDialog, ReadClearWithoutThePlaceholderShowsItsMessage)
{
    for (const wchar_t* text : {L"Pump", L"Pump #"}) {
        SCOPED_TRACE(Narrow(text));
        const EditorDouble editor;
        std::vector<std::unique_ptr<TStringDynamicObject>> entries;
        entries.push_back(Entry(text));
        OpenDialog open(std::move(entries));
        open.Choose(0);
        MessageBoxRecorder boxes;
        Press(*open.Dialog, IDB_DACOMBO_READ_CLEAR);
        const bool refused = std::wstring(text).find(L'#') == std::wstring::npos;
        ASSERT_EQ(boxes.Calls().size(), refused ? 1u : 0u);
        EXPECT_EQ(editor.Calls.empty(), refused);
        if (!refused)
            continue;
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Read / Clear requires a '#' placeholder in the text.");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Read / Clear");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_ICONSTOP));
    }
}

// Cancel after every kind of edit leaves the combo's entries byte for byte
// as they were.
TEST(DAComboConfigDialog, CancelAfterEditsLeavesTheComboUnchanged)
{
    const EditorDouble editor;
    std::vector<std::unique_ptr<TStringDynamicObject>> entries;
    entries.push_back(Entry(L"Start #", {SendValueKind}, true));
    *entries[0]->GetInterface()->GetOperatorAttr(SendValueKind, 0)->GetPermissions() =
        *DenyingList();
    entries.push_back(Entry(L"Stop", {SendDiscreteKind}));
    entries.push_back(Entry(L"Reset"));
    OpenDialog open(std::move(entries));
    const testing_support::Bytes before = EntryBytes(open.Combo);

    open.Choose(0);
    Click(open.Item(IDX_DACOMBO_SEND_VALUE));
    Press(*open.Dialog, IDB_DACOMBO_SEND_DISCRETE);
    Press(*open.Dialog, CM_COPY_SECURITY);
    open.Prompt(IDB_DACOMBO_MODIFY, "Modify Entry Text", L"Start");
    open.Choose(1);
    Press(*open.Dialog, CM_PASTE_SECURITY);
    Press(*open.Dialog, IDB_DACOMBO_MOVE_UP);
    open.Prompt(IDB_DACOMBO_ADD, "Add Entry", L"New");
    {
        MessageBoxRecorder boxes({IDYES});
        open.Choose(2);
        Press(*open.Dialog, IDB_DACOMBO_DELETE);
    }
    Press(*open.Dialog, IDCANCEL);

    EXPECT_FALSE(open.Dialog->IsWindow());
    EXPECT_EQ(EntryBytes(open.Combo), before);
}

// A right click offers the security menu for the first entry, and only
// when it has attributes: Copy when one of them holds a list, Paste once a
// list was copied.
TEST(DAComboConfigDialog, TheSecurityMenuNeedsAFirstEntryWithAttributes)
{
    const struct {
        const char* What;
        std::vector<int> Kinds; // of the first entry; none: no entry at all
        bool HoldsList;
        bool Copied;
        std::vector<TShownSecurityMenu> Shown;
    } cases[] = {
        {"empty list", {}, false, false, {}},
        {"no attributes", {-1}, false, false, {}},
        {"attribute without a list", {SendValueKind}, false, false, {{true, true}}},
        {"attribute with a list", {SendValueKind}, true, false, {{false, true}}},
        {"after Copy", {SendValueKind}, true, true, {{false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::unique_ptr<TStringDynamicObject>> entries;
        if (!c.Kinds.empty())
            entries.push_back(c.Kinds[0] == -1 ? Entry(L"A") : Entry(L"A", c.Kinds));
        if (c.HoldsList)
            entries[0]->GetInterface()->GetOperatorAttr(SendValueKind, 0)->GetPermissions();
        OpenDialog open(std::move(entries));
        if (c.Copied) {
            open.Choose(0);
            Press(*open.Dialog, CM_COPY_SECURITY);
        }
        std::vector<TShownSecurityMenu> shown;
        {
            const TShownMenus watch([&shown](HMENU menu) {
                const auto greyed = [menu](UINT id) {
                    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
                };
                shown.push_back({greyed(CM_COPY_SECURITY), greyed(CM_PASTE_SECURITY)});
            });
            open.RightClick();
        }
        ASSERT_EQ(shown.size(), c.Shown.size());
        for (std::size_t i = 0; i < c.Shown.size(); ++i) {
            EXPECT_EQ(shown[i].CopyGreyed, c.Shown[i].CopyGreyed);
            EXPECT_EQ(shown[i].PasteGreyed, c.Shown[i].PasteGreyed);
        }
    }
}

// Copy keeps its own copy of the list: when the entry it came from gets
// other permissions, Paste still gives the list as it was copied, to every
// enabled attribute of the chosen entry.
TEST(DAComboConfigDialog, PasteGivesThePermissionsAsTheyWereCopied)
{
    const std::unique_ptr<TPermissionList> denying = DenyingList();
    std::vector<std::unique_ptr<TStringDynamicObject>> entries;
    entries.push_back(Entry(L"Start", {SendValueKind}));
    *entries[0]->GetInterface()->GetOperatorAttr(SendValueKind, 0)->GetPermissions() = *denying;
    entries.push_back(Entry(L"Stop", {SendValueKind, SendDiscreteKind}));
    entries[1]->GetInterface()->GetOperatorAttr(SendDiscreteKind, 0)->Disable();
    OpenDialog open(std::move(entries));

    open.Choose(0);
    Press(*open.Dialog, CM_COPY_SECURITY);
    const WhenShown security("Define Security Permissions", [](HWND box) {
        Press(box, IDB_SECURITY_CLEAR_ALL);
        Press(box, IDOK);
    });
    Press(*open.Dialog, IDB_DACOMBO_SECURITY);
    ASSERT_TRUE(security.Done());
    open.Choose(1);
    Press(*open.Dialog, CM_PASTE_SECURITY);
    Press(*open.Dialog, IDOK);

    EXPECT_TRUE(SameList(open.ComboAttr(0, SendValueKind)->FindPermissions(), TPermissionList()));
    EXPECT_TRUE(SameList(open.ComboAttr(1, SendValueKind)->FindPermissions(), *denying));
    EXPECT_EQ(open.ComboAttr(1, SendDiscreteKind)->FindPermissions(), nullptr);
}

// Security edits a copy of the entry's first list; after OK with a changed
// list every attribute holds a list, and the enabled ones hold the edited
// one. Cancel changes nothing.
TEST(DAComboConfigDialog, SecurityGivesTheEditedListToTheEnabledAttributes)
{
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        const std::unique_ptr<TPermissionList> denying = DenyingList();
        std::vector<std::unique_ptr<TStringDynamicObject>> entries;
        entries.push_back(Entry(L"Start", {SendValueKind, SendDiscreteKind}));
        TDynObjInterface& container = *entries[0]->GetInterface();
        *container.GetOperatorAttr(SendValueKind, 0)->GetPermissions() = *denying;
        container.GetOperatorAttr(SendDiscreteKind, 0)->Disable();
        OpenDialog open(std::move(entries));
        open.Choose(0);

        const WhenShown security("Define Security Permissions", [answer](HWND box) {
            Press(box, IDB_SECURITY_CLEAR_ALL);
            Press(box, answer);
        });
        Press(*open.Dialog, IDB_DACOMBO_SECURITY);
        EXPECT_TRUE(security.Done());
        Press(*open.Dialog, IDOK);

        const TPermissionList* sendValue = open.ComboAttr(0, SendValueKind)->FindPermissions();
        EXPECT_EQ(SameList(sendValue, *denying), answer == IDCANCEL);
        EXPECT_EQ(SameList(sendValue, TPermissionList()), answer == IDOK);
        EXPECT_EQ(open.ComboAttr(0, SendDiscreteKind)->FindPermissions() != nullptr,
                  answer == IDOK);
    }
}

// When no list can be made: Copy says so and keeps the list copied before;
// Security stops at the first attribute whose list cannot be made, with one
// box, and gives the edited list to none.
TEST(DAComboConfigDialog, NoListCanBeMade)
{
    const std::unique_ptr<TPermissionList> denying = DenyingList();
    std::vector<std::unique_ptr<TStringDynamicObject>> entries;
    entries.push_back(Entry(L"Start", {SendValueKind, SendDiscreteKind}));
    *entries[0]->GetInterface()->GetOperatorAttr(SendValueKind, 0)->GetPermissions() = *denying;
    entries.push_back(Entry(L"Stop", {SendValueKind}));
    entries[1]->GetInterface()->GetOperatorAttr(SendValueKind, 0)->GetPermissions()->ClearAccounts();
    OpenDialog open(std::move(entries));
    open.Choose(0);
    Press(*open.Dialog, CM_COPY_SECURITY);

    MessageBoxRecorder boxes;
    {
        const FailingObjectSecurity failing;
        open.Choose(1);
        Press(*open.Dialog, CM_COPY_SECURITY);
    }
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Could not create security object");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    open.Choose(1);
    Press(*open.Dialog, CM_PASTE_SECURITY);

    {
        // The working list and the one Clear All makes; then none.
        const FailingObjectSecurity failing(2);
        open.Choose(0);
        const WhenShown security("Define Security Permissions", [](HWND box) {
            Press(box, IDB_SECURITY_CLEAR_ALL);
            Press(box, IDOK);
        });
        Press(*open.Dialog, IDB_DACOMBO_SECURITY);
        EXPECT_TRUE(security.Done());
    }
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].Text, L"Cannot create Security Object for this attribute");
    Press(*open.Dialog, IDOK);

    EXPECT_TRUE(SameList(open.ComboAttr(0, SendValueKind)->FindPermissions(), *denying));
    EXPECT_EQ(open.ComboAttr(0, SendDiscreteKind)->FindPermissions(), nullptr);
    EXPECT_TRUE(SameList(open.ComboAttr(1, SendValueKind)->FindPermissions(), *denying));
}

// Help opens the dialog's topic.
TEST(DAComboConfigDialog, HelpOpensItsTopic)
{
    OpenDialog open;
    HtmlHelpRecorder help;
    Press(*open.Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(91020));
}
