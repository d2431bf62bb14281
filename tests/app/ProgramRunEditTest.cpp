// The Edit menu of the running configurator: Edit Dynamic Attributes in
// the graphic attributes dialog (opened by a double click too) and in the
// older list-and-buttons dialog, Security Permissions Copy, Paste... and
// Merge..., a combo box entry's permissions, and Replace... over the
// project; each saved and read back.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "controls/DACombo.h"
#include "dialogs/dynattr/GraphicSettings.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrScript.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "graphics/color/LogColor.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/controls/DAComboConfigDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrAlarmPointDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrColorDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrRotateDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrScriptDialogIds.h"
#include "resources/dialogs/security/PasteSecurityDialogIds.h"
#include "resources/owl/OwlRes.h"
#include "security/AccountResolver.h"
#include "security/LoginUser.h"
#include "security/PermissionList.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PermissionKinds.h"
#include "support/ScannerEngine.h"
#include "support/WindowPropertiesFor.h"
#include "tags/Quelan200Tag.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <sddl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::WindowPropertiesFor;

class ProgramRunEdit : public ProgramRunFixture {};

namespace {

// The place of the key in the hot-key list.
int HotKeyIndex(int code)
{
    const auto table = HotKeyTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].Code == code)
            return static_cast<int>(i);
    ADD_FAILURE() << "no hot key " << code;
    return -1;
}

// What the saved rectangle holds of what the attributes dialog edits.
struct SavedAttributes {
    std::string Hint;
    bool Beep = false;
    int HotKeyCode = 0;
    int HotKeyModifiers = 0;
    bool FillColor = false;
    std::vector<std::string> CutOffTexts;
    std::vector<float> CutOffs;
    std::string TagName;
};

SavedAttributes ReadSavedAttributes(const std::string& path)
{
    SavedAttributes saved;
    ReadSavedRectangle(path, [&saved](const TGraphic& rectangle) {
        saved.Hint = rectangle.GetHintText() != nullptr ? rectangle.GetHintText() : "";
        saved.Beep = rectangle.TestFlags(BeepFlag) != 0;
        saved.HotKeyCode = rectangle.GetOptionWord1();
        saved.HotKeyModifiers = rectangle.GetOptionWord2();
        const TDynObjInterface* attributes = rectangle.GetInterface();
        const auto* fill = attributes != nullptr
            ? dynamic_cast<const TDynAttrColor*>(attributes->GetEngineAttr(FillColorKind))
            : nullptr;
        if (fill == nullptr)
            return;
        saved.FillColor = fill->IsEnabled() != 0;
        for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
            saved.CutOffTexts.emplace_back(fill->LimitText(i));
            saved.CutOffs.push_back(fill->limits[i]);
        }
        if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(fill->GetTag()))
            saved.TagName = tag->GetName();
    });
    return saved;
}

} // namespace

// A double click on a rectangle opens its dynamic attributes: a two-line
// hint typed into the hint prompt, Beep, Ctrl+F5, and a changed cut-off of
// the Fill Color page applied by ticking the row again; after OK, Undo and
// Redo, Save writes it all. Edit Dynamic Attributes opens the dialog again:
// an OK there is one step that Undo takes back, and a Cancel leaves nothing
// to save.
TEST_F(ProgramRunEdit, EditsARectanglesDynamicAttributesInTheDialogAndSavesThem)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;

    ProgramUser user(path);
    const HWND dialog = OpenRectangleAttributes(user, FillRectangle);
    ASSERT_NE(dialog, nullptr);

    // The hint as the prompt shows a line break: a backslash and an "r".
    ClickControl(dialog, IDB_GDA_HINT);
    const HWND prompt = user.WaitForDialog("Hint Text");
    ASSERT_NE(prompt, nullptr) << "Hint... opened no prompt";
    const HWND hintEdit = GetDlgItem(prompt, IDE_OWL_INPUT_TEXT);
    ASSERT_TRUE(ComesTrue([&] { return FocusOf(prompt) == hintEdit; }));
    user_input::TypeText(L"Pump\\rRunning");
    ASSERT_TRUE(ComesTrue([&] {
        return ControlText(prompt, IDE_OWL_INPUT_TEXT) == "Pump\\rRunning";
    })) << ControlText(prompt, IDE_OWL_INPUT_TEXT);
    ASSERT_TRUE(ClickToClose(prompt, IDOK));

    for (const int box : {IDX_GDA_BEEP, IDX_GDA_CTRL}) {
        ASSERT_EQ(SendMessageA(GetDlgItem(dialog, box), BM_GETCHECK, 0, 0), BST_UNCHECKED)
            << "box " << box;
        EXPECT_TRUE(ClickToState(dialog, box, BST_CHECKED)) << "box " << box;
    }
    const int f5 = HotKeyIndex(VK_F5);
    SendMessageA(GetDlgItem(dialog, IDC_GDA_HOT_KEY), CB_SETCURSEL, WPARAM(f5), 0);
    ASSERT_EQ(SendMessageA(GetDlgItem(dialog, IDC_GDA_HOT_KEY), CB_GETCURSEL, 0, 0), f5);

    const HWND engineList = GetDlgItem(dialog, IDL_GDA_ENGINE);
    ASSERT_NE(engineList, nullptr);
    const HWND page = ShowEngineRow(dialog, FillColorKind, "Fill Color");
    EXPECT_EQ(SelectedRowStateImage(engineList), 2) << "the attribute is set";
    ASSERT_NE(page, nullptr) << "the Fill Color page is not shown";
    ASSERT_EQ(ControlText(page, IDE_COLOR_CUTOFF_1), "10");

    // A change empties the row's box; a tick applies the page.
    SendMessageA(GetDlgItem(page, IDE_COLOR_CUTOFF_1), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("15"));
    ASSERT_TRUE(ComesTrue([&] { return SelectedRowStateImage(engineList) == 1; }))
        << "the change left the row ticked";
    ASSERT_TRUE(TickSelectedRow(dialog)) << "Space did not tick the row, or the page was refused";

    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";

    // Saving ends the history: Undo and Redo come first.
    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_TRUE(user.Carry(CM_REDO));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    const SavedAttributes saved = ReadSavedAttributes(path);
    EXPECT_EQ(saved.Hint, "Pump\rRunning");
    EXPECT_TRUE(saved.Beep);
    EXPECT_EQ(saved.HotKeyCode, VK_F5);
    EXPECT_EQ(saved.HotKeyModifiers, 2) << "Ctrl";
    EXPECT_TRUE(saved.FillColor);
    EXPECT_EQ(saved.CutOffTexts, (std::vector<std::string>{"15", "20", "30", "40"}));
    EXPECT_EQ(saved.CutOffs, (std::vector<float>{15.0F, 20.0F, 30.0F, 40.0F}));
    EXPECT_EQ(saved.TagName, "Speed");

    // Edit Dynamic Attributes on the rectangle still selected: Beep cleared
    // and OK, which Undo takes back.
    const HWND second = user.OpenDialog(CM_EDIT_DYNAMIC_ATTRIBUTES, AttributesCaption);
    ASSERT_NE(second, nullptr) << "Edit Dynamic Attributes opened no dialog";
    ASSERT_EQ(SendMessageA(GetDlgItem(second, IDX_GDA_BEEP), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(ClickToState(second, IDX_GDA_BEEP, BST_UNCHECKED));
    ASSERT_TRUE(user.Answer(second, IDOK)) << "OK did not close the dialog";
    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_TRUE(ReadSavedAttributes(path).Beep) << "Undo left the beep cleared";

    // Opened again and cancelled, the dialog leaves nothing to save.
    const HWND cancelled = user.OpenDialog(CM_EDIT_DYNAMIC_ATTRIBUTES, AttributesCaption);
    ASSERT_NE(cancelled, nullptr) << "Edit Dynamic Attributes opened no dialog";
    ASSERT_TRUE(ClickToClose(cancelled, IDCANCEL)) << "Cancel did not close the dialog";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

namespace {

// A project of Boiler, whose rectangle carries a Rotate attribute bound to
// the engine's integer variable but switched off, its anchor not set, and
// one alarm point on an integer tag, its levels apart; the point's id.
int WriteAlarmPointProject(TConProject& project, const testing_support::ScannerEngine& engine)
{
    auto* rectangle = new TRectangle(FillRectangle.left, FillRectangle.top, FillRectangle.right,
                                     FillRectangle.bottom, 1);
    auto* rotate = new TDynAttrRotate;
    std::unique_ptr<TQuelan200Tag> tag = engine.StaleTag();
    tag->BuildItemAddress();
    rotate->SetTag(tag.release());
    std::snprintf(rotate->valueAtMaxCcwText, sizeof rotate->valueAtMaxCcwText, "0");
    std::snprintf(rotate->valueAtMaxCwText, sizeof rotate->valueAtMaxCwText, "100");
    std::snprintf(rotate->maxCcwRotationText, sizeof rotate->maxCcwRotationText, "0");
    std::snprintf(rotate->maxCwRotationText, sizeof rotate->maxCwRotationText, "90");
    rotate->Disable();
    rectangle->GetOrCreateInterface().SetEngineAttr(rotate);
    rectangle->ClearFlags(BeepFlag);
    TMMIDrawWindow* window = AddBoilerWith(project, rectangle);

    TAlarmPoint* point = NewTankHighPoint({90, 80, 20, 10});
    project.AlarmPoints->AddAlarmPoint(point);
    SettleEngines(project);
    EXPECT_EQ(project.WriteWindowFile(window), -1);
    EXPECT_NE(project.WriteProjectFile(), 0);
    return point->GetId();
}

// What the saved rectangle holds of the Alarm Point and Rotate attributes.
struct SavedAlarmPointAndRotate {
    int PointId = -2;
    bool AlarmPointOn = false;
    bool FillColorKept = true;
    bool RotateOn = false;
    int HorizontalAnchor = -2;
    int VerticalAnchor = -2;
    COLORREF Fill = CLR_INVALID;
};

SavedAlarmPointAndRotate ReadSavedAlarmPointAndRotate(const std::string& path)
{
    SavedAlarmPointAndRotate saved;
    ReadSavedRectangle(path, [&saved](const TGraphic& rectangle) {
        if (rectangle.GetBrush() != nullptr)
            saved.Fill = ColorValue(rectangle.GetBrush()->GetColor());
        const TDynObjInterface* attributes = rectangle.GetInterface();
        ASSERT_NE(attributes, nullptr);
        saved.FillColorKept = attributes->GetEngineAttr(FillColorKind) != nullptr;
        if (const auto* point = dynamic_cast<const TDynAttrAlarmPoint*>(
                attributes->GetEngineAttr(AlarmPointKind))) {
            saved.PointId = point->alarmPointId;
            saved.AlarmPointOn = point->IsEnabled() != 0;
        }
        if (const auto* rotate =
                dynamic_cast<const TDynAttrRotate*>(attributes->GetEngineAttr(RotateKind))) {
            saved.RotateOn = rotate->IsEnabled() != 0;
            saved.HorizontalAnchor = rotate->hAnchor;
            saved.VerticalAnchor = rotate->vAnchor;
        }
    });
    return saved;
}

} // namespace

// A double click on a rectangle opens its dynamic attributes: the Alarm
// Point page takes the project's point, the Rotate page the anchor it
// lacked; each applied by its tick, then OK and Save. The window file holds
// both attributes on, and the rectangle filled with the point's Normal
// colour.
TEST_F(ProgramRunEdit, AppliesAnAlarmPointAndARotatePageAndSavesBoth)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    const int pointId = WriteAlarmPointProject(made.Project(), made.Engine(0));
    if (HasFailure())
        return;

    ProgramUser user(path);
    const HWND dialog = OpenRectangleAttributes(user, FillRectangle);
    ASSERT_NE(dialog, nullptr);

    const HWND pointPage = ShowEngineRow(dialog, AlarmPointKind, "Alarm Point");
    ASSERT_NE(pointPage, nullptr) << "the Alarm Point page is not shown";
    const HWND points = GetDlgItem(pointPage, IDL_ALARMPOINT_POINTS);
    ASSERT_EQ(SendMessageA(points, LB_GETCOUNT, 0, 0), 1);
    ASSERT_EQ(SendMessageA(points, LB_SETCURSEL, 0, 0), 0);
    ASSERT_TRUE(TickSelectedRow(dialog)) << "the Alarm Point page was refused";

    const HWND rotatePage = ShowEngineRow(dialog, RotateKind, "Rotate");
    ASSERT_NE(rotatePage, nullptr) << "the Rotate page is not shown";
    ASSERT_NE(rotatePage, pointPage);
    EXPECT_EQ(ControlText(rotatePage, IDE_ROTATE_VALUE_AT_MAX_CW), "100");
    EXPECT_EQ(ControlText(rotatePage, IDE_ROTATE_ANCHOR_H), "");
    SetDlgItemTextA(rotatePage, IDE_ROTATE_ANCHOR_H, "5");
    SetDlgItemTextA(rotatePage, IDE_ROTATE_ANCHOR_V, "-7");
    ASSERT_TRUE(Handled(dialog));
    ASSERT_TRUE(TickSelectedRow(dialog)) << "the Rotate page was refused";

    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    const SavedAlarmPointAndRotate saved = ReadSavedAlarmPointAndRotate(path);
    EXPECT_EQ(saved.PointId, pointId);
    EXPECT_TRUE(saved.AlarmPointOn);
    EXPECT_FALSE(saved.FillColorKept);
    EXPECT_TRUE(saved.RotateOn);
    EXPECT_EQ(saved.HorizontalAnchor, 5);
    EXPECT_EQ(saved.VerticalAnchor, -7);
    EXPECT_EQ(saved.Fill, RGB(0, 128, 0)) << "the fill is not the point's Normal colour";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

namespace {

// The top left corners of the permission project's two rectangles, far
// enough apart that neither's handles reach the other.
constexpr std::array<POINT, 2> OperatedAt = {{{150, 150}, {330, 150}}};
// The runtime user the permission project keeps, and the id of one that it
// no longer has.
constexpr std::int32_t KeptUserId = 1;
constexpr std::int32_t StaleUserId = 7;

// The system's account lookups, and beside them "corp\bob", an account of a
// domain this machine is not in: a list made while this is installed names
// an account that the program cannot resolve. Installed for the life of the
// object.
class WithDomainAccount : public TAccountResolver {
  public:
    WithDomainAccount() { SetAccountResolver(this); }
    ~WithDomainAccount() override { SetAccountResolver(nullptr); }
    WithDomainAccount(const WithDomainAccount&) = delete;
    WithDomainAccount& operator=(const WithDomainAccount&) = delete;

    bool LookupName(const wchar_t* fullName, std::vector<BYTE>& sid) const override
    {
        if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, fullName, -1, L"corp\\bob", -1)
            != CSTR_EQUAL)
            return TAccountResolver::LookupName(fullName, sid);
        sid = BobSid;
        return true;
    }

    bool LookupSid(const std::vector<BYTE>& sid, std::wstring& domain,
                   std::wstring& name) const override
    {
        if (sid != BobSid)
            return TAccountResolver::LookupSid(sid, domain, name);
        domain = L"corp";
        name = L"bob";
        return true;
    }

  private:
    static std::vector<BYTE> SidOf(const wchar_t* text)
    {
        PSID sid = nullptr;
        if (!ConvertStringSidToSidW(text, &sid))
            return {};
        const auto* bytes = static_cast<const BYTE*>(sid);
        std::vector<BYTE> copy(bytes, bytes + GetLengthSid(sid));
        LocalFree(sid);
        return copy;
    }

    const std::vector<BYTE> BobSid = SidOf(L"S-1-5-21-1001-2002-3003-1104");
};

// The account running the tests and the program, as "computer\user".
std::string CurrentUserAccount()
{
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD size = sizeof computer;
    GetComputerNameA(computer, &size);
    return std::string(computer) + "\\" + testing_support::CurrentUserName();
}

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

// A rectangle with an enabled Upload Recipe attribute, added on top of the
// contents; the attribute's permission list. The rectangle is turned, so
// that the handles of its bounds stand off its outline.
TPermissionList* AddOperatedRectangle(TPicture& contents, POINT at)
{
    std::unique_ptr<TRectangle> rectangle = ProjectRectangle(30, at);
    auto* attribute = new TDynAttrUploadRecipe;
    rectangle->GetOrCreateInterface().SetOperatorAttr(attribute);
    contents.Add(rectangle.release());
    return attribute->GetPermissions();
}

// A project of one window, "Boiler", written as the program writes one. Its
// first rectangle's list grants BUILTIN\Administrators, the current user
// and runtime user 1, and denies NT AUTHORITY\SYSTEM, "corp\bob" and
// runtime user 7; its second denies BUILTIN\Users. The project keeps user 1
// only: user 7 is removed after the window is written.
void WritePermissionProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    std::vector<std::unique_ptr<TLoginUser>>& users = project.RunTimeSetup->AllowedUsers;
    for (const std::int32_t id : {KeptUserId, StaleUserId}) {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName(id == KeptUserId ? L"Operator" : L"Visitor");
        users.push_back(std::move(user));
    }
    auto properties = WindowPropertiesFor(L"Boiler", 0);
    properties->Style |= WS_VISIBLE;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    project.Drawings->Add(window);
    {
        const WithDomainAccount lookups;
        TPicture contents(0);
        TPermissionList* source = AddOperatedRectangle(contents, OperatedAt[0]);
        TPermissionList* target = AddOperatedRectangle(contents, OperatedAt[1]);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        const struct {
            std::string Name;
            int Grant;
        } accounts[] = {{"BUILTIN\\Administrators", 1},
                        {CurrentUserAccount(), 1},
                        {"NT AUTHORITY\\SYSTEM", 0},
                        {"corp\\bob", 0}};
        for (const auto& account : accounts)
            ASSERT_EQ(source->AddAccount(account.Name.c_str(), TPermissionList::AddedMask,
                                         account.Grant, 0),
                      1)
                << account.Name;
        source->AddRuntimeUser(users[0].get(), 1);
        source->AddRuntimeUser(users[1].get(), 0);
        ASSERT_EQ(target->AddAccount("BUILTIN\\Users", TPermissionList::AddedMask, 0, 0), 1);
        // The window takes a copy of the contents.
        window->SetContents(&contents);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    users.pop_back();
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// A permission list as text: each access entry in order, "+" granted or
// "-" denied, with its account as the system names it ("domain\name" in
// lower case); then each account kept unresolved, "?" before its kind and
// text; then "user +id" and "user -id" for its runtime users.
std::vector<std::string> Accounts(const TPermissionList& list)
{
    std::vector<std::string> text;
    const auto sign = [](BYTE kind) { return kind == TPermissionList::Denied ? "-" : "+"; };
    for (const TPermissionList::TAccessEntry& entry : list.GetEntries()) {
        wchar_t name[256] = L"";
        wchar_t domain[256] = L"";
        DWORD nameSize = 256;
        DWORD domainSize = 256;
        SID_NAME_USE use = SidTypeUnknown;
        std::vector<BYTE> sid = entry.Sid;
        const bool named =
            LookupAccountSidW(nullptr, sid.data(), name, &nameSize, domain, &domainSize, &use)
            != FALSE;
        text.push_back(
            sign(entry.Kind)
            + (named ? LowerCase(testing_support::Narrow(std::wstring(domain) + L"\\" + name))
                     : "<unnamed>"));
    }
    for (const TPermissionList::TUnresolvedAccount& account : list.GetUnresolvedAccounts())
        text.push_back("?" + std::string(sign(account.Kind)) + account.Text);
    for (const std::uint32_t id : list.GetGrantedUsers())
        text.push_back("user +" + std::to_string(id));
    for (const std::uint32_t id : list.GetDeniedUsers())
        text.push_back("user -" + std::to_string(id));
    return text;
}

// The permission lists of the saved window's graphics (Boiler's unless
// another window id is given), bottom to top, as text; "<none>" for a
// graphic without the attribute or its list.
std::vector<std::vector<std::string>> SavedPermissions(const std::string& path, int windowId = 0)
{
    std::vector<std::vector<std::string>> lists;
    MessageBoxRecorder boxes;
    const bool read = ReadSavedWindow(path, windowId, [&lists](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents)) {
            const TDynObjInterface* attributes = graphic->GetInterface();
            const TDynamicAttr* attribute =
                attributes != nullptr ? attributes->GetOperatorAttr(UploadRecipeKind, 0) : nullptr;
            const TPermissionList* list =
                attribute != nullptr ? attribute->FindPermissions() : nullptr;
            lists.push_back(list != nullptr ? Accounts(*list) : std::vector<std::string>{"<none>"});
        }
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved window showed a box";
    return lists;
}

// Security Permissions > Paste... or Merge... (the command, and its dialog
// of the caption) onto the chosen graphics, then OK. The dialog offers
// every window's graphics only when the project has more than one window.
void PastePermissionsOntoChosen(ProgramUser& user, int command, const char* caption,
                                bool allWindowsOffered)
{
    const HWND dialog = user.OpenDialog(command, caption);
    ASSERT_NE(dialog, nullptr) << caption << ": no dialog";
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDR_PASTE_SECURITY_ALL_WINDOWS)) != FALSE,
              allWindowsOffered)
        << "every window is offered only when the project has more than one";
    ASSERT_TRUE(ClickToState(dialog, IDR_PASTE_SECURITY_CHOSEN))
        << "the chosen graphics cannot be chosen";
    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";
}

} // namespace

// Copy takes the permissions of a rectangle, sent as its context menu sends
// it, and Edit > Security Permissions > Paste... gives them to another
// rectangle chosen in the paste dialog. Save writes both lists whole: the
// Windows accounts granted and denied, "corp\bob", which does not resolve
// here and is kept by its text, and the runtime user the project has; the id
// of a user it no longer has is gone, and the second rectangle's own deny is
// replaced.
TEST_F(ProgramRunEdit, PastesCopiedPermissionsOntoAChosenGraphicAndSavesEveryAccount)
{
    const std::string path = Folder.In("Plant.UUI");
    WritePermissionProject(path);
    if (HasFatalFailure())
        return;
    const std::vector<std::string> pasted = {"-nt authority\\system",
                                             "+\\everyone",
                                             "+builtin\\administrators",
                                             "+" + LowerCase(CurrentUserAccount()),
                                             "?-corp\\bob",
                                             "user +" + std::to_string(KeptUserId)};
    std::vector<std::string> made = pasted;
    made.push_back("user -" + std::to_string(StaleUserId));
    ASSERT_EQ(SavedPermissions(path),
              (std::vector<std::vector<std::string>>{made, {"-builtin\\users", "+\\everyone"}}))
        << "the project as made";
    const std::vector<GraphicPlaces> places = SavedGraphicPlaces(path, 0);
    ASSERT_EQ(places.size(), 2u);

    ProgramUser user(path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ComesTrue([&] {
        return IsWindowVisible(window)
            && std::all_of(places.begin(), places.end(), [&](const GraphicPlaces& place) {
                   return Exposed(window, place.Centre) && Exposed(window, place.Handle);
               });
    }));
    // A click on a rectangle chooses it; its handles show that the program
    // has taken the click.
    ASSERT_TRUE(ChooseWithAClick(window, places[0].Centre, places[0].Handle))
        << "the click did not choose the first rectangle";
    ASSERT_TRUE(SendCommand(GetParent(window), CM_COPY_SECURITY));
    ASSERT_TRUE(ChooseWithAClick(window, places[1].Centre, places[1].Handle))
        << "the click did not choose the second rectangle";
    ASSERT_NO_FATAL_FAILURE(
        PastePermissionsOntoChosen(user, CM_PASTE_SECURITY, "Paste Security Attributes", false));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    EXPECT_EQ(SavedPermissions(path), (std::vector<std::vector<std::string>>{pasted, pasted}));
}

namespace {

// The runtime users of the merge project: the one the copied list grants
// and the one the target's own list grants.
constexpr std::int32_t MergeCopiedUserId = 2;
constexpr std::int32_t MergeOwnUserId = 3;

// A project of two windows side by side, "Boiler" (id 0) and "Pumps" (id
// 1), each with one operated rectangle at the same place. Boiler's list
// grants the current user and runtime user 2; Pumps' denies BUILTIN\Users
// and grants BUILTIN\Administrators and runtime user 3.
void WriteMergeProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    std::vector<std::unique_ptr<TLoginUser>>& users = project.RunTimeSetup->AllowedUsers;
    for (const std::int32_t id : {MergeCopiedUserId, MergeOwnUserId}) {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName(id == MergeCopiedUserId ? L"Operator" : L"Fitter");
        users.push_back(std::move(user));
    }
    const struct {
        const wchar_t* Name;
        int X;
        std::vector<std::pair<std::string, int>> Accounts;
        std::size_t User;
    } windows[] = {
        {L"Boiler", 0, {{CurrentUserAccount(), 1}}, 0},
        {L"Pumps", 420, {{"BUILTIN\\Users", 0}, {"BUILTIN\\Administrators", 1}}, 1},
    };
    int id = 0;
    for (const auto& made : windows) {
        auto properties = WindowPropertiesFor(made.Name, id++);
        properties->Style |= WS_VISIBLE;
        properties->X = made.X;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        project.Drawings->Add(window);
        TPicture contents(0);
        TPermissionList* list = AddOperatedRectangle(contents, OperatedAt[0]);
        ASSERT_NE(list, nullptr);
        for (const auto& [account, grant] : made.Accounts)
            ASSERT_EQ(list->AddAccount(account.c_str(), TPermissionList::AddedMask, grant, 0), 1)
                << account;
        list->AddRuntimeUser(users[made.User].get(), 1);
        window->SetContents(&contents);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// The access entries of a list as SavedPermissions gives it, runtime users
// left out.
std::vector<std::string> MergeAccessEntries(const std::vector<std::string>& list)
{
    std::vector<std::string> entries;
    for (const std::string& entry : list)
        if (!entry.starts_with("user "))
            entries.push_back(entry);
    return entries;
}

} // namespace

// Copy takes the permissions of Boiler's rectangle; Edit > Security
// Permissions > Merge... merges them into the rectangle chosen in Pumps.
// Saved, Pumps' list holds the copied entries first, then its own, and
// grants both runtime users; Boiler's list is as it was.
TEST_F(ProgramRunEdit, MergesCopiedPermissionsIntoAGraphicOfAnotherWindow)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteMergeProject(path);
    if (HasFatalFailure())
        return;
    const std::vector<std::vector<std::string>> copied = SavedPermissions(path, 0);
    const std::vector<std::vector<std::string>> own = SavedPermissions(path, 1);
    ASSERT_EQ(copied.size(), 1U);
    ASSERT_EQ(own.size(), 1U);
    ASSERT_NE(std::find(copied[0].begin(), copied[0].end(), "+" + LowerCase(CurrentUserAccount())),
              copied[0].end())
        << "the project as made";
    // The copied entries, then the own ones, as the system keeps an access
    // list: each entry once, denials before grants.
    std::vector<std::string> merged = MergeAccessEntries(copied[0]);
    for (const std::string& entry : MergeAccessEntries(own[0]))
        if (std::find(merged.begin(), merged.end(), entry) == merged.end())
            merged.push_back(entry);
    std::stable_partition(merged.begin(), merged.end(),
                          [](const std::string& entry) { return entry.starts_with("-"); });
    merged.push_back("user +" + std::to_string(MergeCopiedUserId));
    merged.push_back("user +" + std::to_string(MergeOwnUserId));
    // The rectangle stands at the same place in both windows.
    const std::vector<GraphicPlaces> places = SavedGraphicPlaces(path, 0);
    ASSERT_EQ(places.size(), 1u);
    const GraphicPlaces& rectangle = places[0];

    ProgramUser user(path);
    const HWND boiler = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(boiler, nullptr);
    const HWND pumps = user.WaitForDrawWindow("Pumps");
    ASSERT_NE(pumps, nullptr);
    for (const HWND window : {boiler, pumps})
        ASSERT_TRUE(ComesTrue([&] {
            return IsWindowVisible(window) && Exposed(window, rectangle.Centre)
                && Exposed(window, rectangle.Handle);
        })) << testing_support::TextOf(window);
    // A click chooses the window's rectangle; its handle shows that the
    // program has taken the click. A window that is not active may take the
    // first click as its activation.
    const auto choose = [&](HWND window) {
        return ChooseWithAClick(window, rectangle.Centre, rectangle.Handle)
            || ChooseWithAClick(window, rectangle.Centre, rectangle.Handle);
    };

    ASSERT_TRUE(choose(boiler)) << "the click did not choose Boiler's rectangle";
    ASSERT_TRUE(SendCommand(GetParent(boiler), CM_COPY_SECURITY));
    ASSERT_TRUE(choose(pumps)) << "the click did not choose Pumps' rectangle";
    ASSERT_NO_FATAL_FAILURE(
        PastePermissionsOntoChosen(user, CM_MERGE_SECURITY, "Merge Security Attributes", true));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    EXPECT_EQ(SavedPermissions(path, 1), std::vector<std::vector<std::string>>{merged});
    EXPECT_EQ(SavedPermissions(path, 0), copied);
}

namespace {

// The runtime user that the combo box's entry is granted to.
constexpr std::int32_t ComboGrantedUserId = 2;
constexpr RECT ComboBounds = {100, 100, 260, 124};

// A project of Boiler with a combo box of one entry, "Start", that carries
// an Upload Recipe attribute; the runtime options keep user 2, "Operator".
void WriteComboProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    auto user = std::make_unique<TLoginUser>();
    user->SetId(ComboGrantedUserId);
    user->SetName(L"Operator");
    project.RunTimeSetup->AllowedUsers.push_back(std::move(user));
    auto combo = std::make_unique<TDACombo>(nullptr, ComboBounds.left, ComboBounds.top,
                                            ComboBounds.right, ComboBounds.bottom, 1);
    auto entry = std::make_unique<TStringDynamicObject>(L"Start");
    entry->GetOrCreateInterface().SetOperatorAttr(new TDynAttrUploadRecipe);
    combo->AddItem(std::move(entry));
    ASSERT_EQ(project.WriteWindowFile(AddBoilerWith(project, combo.release())), -1);
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// The permission lists of the saved combo box's entries' attributes, as
// text; "<none>" for an attribute without a list.
std::vector<std::vector<std::string>> SavedComboPermissions(const std::string& path)
{
    std::vector<std::vector<std::string>> lists;
    const bool read = ReadSavedWindow(path, 0, [&lists](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents))
            if (const auto* combo = dynamic_cast<const TDACombo*>(graphic))
                combo->VisitItemAttributes(
                    [](TDynamicAttr* attr, void* user) {
                        const TPermissionList* list = attr->FindPermissions();
                        static_cast<std::vector<std::vector<std::string>>*>(user)->push_back(
                            list != nullptr ? Accounts(*list) : std::vector<std::string>{"<none>"});
                    },
                    &lists);
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    return lists;
}

} // namespace

// A double click on a combo box opens its dialog; with its entry chosen,
// Security... opens the permissions, where the runtime user chosen among
// "Runtime Users / Groups" is granted. OK, OK and Save: the window file
// grants the user's id to the entry's attribute.
TEST_F(ProgramRunEdit, GrantsARuntimeUserToAComboBoxEntryAndSavesIt)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteComboProject(path);
    if (HasFatalFailure())
        return;
    const std::string granted = "user +" + std::to_string(ComboGrantedUserId);
    const std::vector<std::vector<std::string>> made = SavedComboPermissions(path);
    ASSERT_EQ(made.size(), 1U) << "the project as made";
    ASSERT_EQ(std::find(made[0].begin(), made[0].end(), granted), made[0].end());

    ProgramUser user(path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    HWND control = nullptr;
    ASSERT_TRUE(ComesTrue([&] {
        const std::vector<HWND> combos = ChildWindowsOfClass(window, "ComboBox");
        control = combos.size() == 1 ? combos.front() : nullptr;
        return control != nullptr && IsWindowVisible(control);
    })) << "the combo box shows no control";
    RECT client = {};
    GetClientRect(control, &client);
    user_input::DoubleClickAt(control, {client.right / 2, client.bottom / 2});
    const HWND comboDialog = user.WaitForDialog("ComboBox Dynamic Attributes");
    ASSERT_NE(comboDialog, nullptr) << "the double click opened no dialog";

    const HWND entries = GetDlgItem(comboDialog, IDC_DACOMBO_ENTRIES);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(entries, 0));
    ASSERT_TRUE(ComesTrue([&] { return SelectedRow(entries) == 0; }))
        << "the click did not choose the entry";
    ClickControl(comboDialog, IDB_DACOMBO_SECURITY);
    const HWND security = user.WaitForDialog("Define Security Permissions");
    ASSERT_NE(security, nullptr) << "Security... opened no dialog";
    ASSERT_NO_FATAL_FAILURE(GrantRuntimeUser(security, "Operator"));
    ASSERT_TRUE(ClickToClose(security, IDOK)) << "OK did not close the permissions";
    ASSERT_TRUE(user.Answer(comboDialog, IDOK)) << "OK did not close the combo box dialog";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    const std::vector<std::vector<std::string>> saved = SavedComboPermissions(path);
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_NE(std::find(saved[0].begin(), saved[0].end(), granted), saved[0].end());
}

namespace {

// What the saved project's first window's rectangle holds of the Execute
// Menu Item and Windows attributes.
struct SavedOperatorPages {
    int MenuCommand = 0;
    std::vector<std::pair<std::uint32_t, int>> Windows;
};

SavedOperatorPages ReadSavedOperatorPages(const std::string& path)
{
    SavedOperatorPages saved;
    ReadSavedRectangle(path, [&saved](const TGraphic& rectangle) {
        const TDynObjInterface* attributes = rectangle.GetInterface();
        ASSERT_NE(attributes, nullptr);
        if (const auto* script = dynamic_cast<const TDynAttrScript*>(
                attributes->GetOperatorAttr(ExecuteMenuItemKind, 0)))
            saved.MenuCommand = script->menuCommand;
        if (const auto* windows =
                dynamic_cast<const TDynAttrPopWindow*>(attributes->GetOperatorAttr(WindowsKind, 0)))
            for (int i = 0; i < windows->GetItemCount(); ++i)
                saved.Windows.emplace_back(windows->ItemAt(i)->windowId,
                                           windows->ItemAt(i)->action);
    });
    return saved;
}

} // namespace

// A double click on the rectangle of a three-window project opens its
// dynamic attributes: Execute Menu Item "View/Event Log" and Windows with
// Pumps to open are set on their pages, each applied by its tick, then OK
// and Save; the window file holds both.
TEST_F(ProgramRunEdit, SetsAMenuItemAndAWindowToOpenOnTheirPagesAndSavesBoth)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    if (HasFatalFailure())
        return;
    ProgramUser user(path);
    const HWND dialog = OpenRectangleAttributes(user, {250, 200, 300, 230});
    ASSERT_NE(dialog, nullptr);

    const HWND menuPage = ShowOperatorRow(dialog, ExecuteMenuItemKind, "Execute Menu Item");
    ASSERT_NE(menuPage, nullptr) << "the Execute Menu Item page is not shown";
    const HWND items = GetDlgItem(menuPage, IDL_SCRIPT_MENU_ITEMS);
    ASSERT_EQ(SendMessageA(items, LB_GETCOUNT, 0, 0), 40);
    ASSERT_GE(SendMessageA(items, LB_SELECTSTRING, WPARAM(-1), LPARAM("View/Event Log")), 0);
    SendMessageA(menuPage, WM_COMMAND, MAKEWPARAM(IDL_SCRIPT_MENU_ITEMS, LBN_SELCHANGE),
                 LPARAM(items));
    const HWND operatorList = GetDlgItem(dialog, IDL_GDA_OPERATOR);
    ASSERT_TRUE(ComesTrue([&] { return SelectedRowStateImage(operatorList) == 1; }))
        << "the choice left the row as it was";
    ASSERT_TRUE(TickSelectedRow(dialog, IDL_GDA_OPERATOR))
        << "the Execute Menu Item page was refused";

    const HWND windowsPage = ShowOperatorRow(dialog, WindowsKind, "Windows");
    ASSERT_NE(windowsPage, nullptr) << "the Windows page is not shown";
    ASSERT_EQ(SendMessageA(GetDlgItem(windowsPage, IDL_POPWIN_WINDOWS), LB_GETCOUNT, 0, 0), 3);
    ASSERT_TRUE(AppendWindowToOpen(windowsPage, "Pumps")) << "Append moved nothing";
    ASSERT_TRUE(ComesTrue([&] { return SelectedRowStateImage(operatorList) == 1; }));
    // The page moved the focus to its list: the row's name takes it back.
    ASSERT_EQ(ShowOperatorRow(dialog, WindowsKind, "Windows"), windowsPage);
    ASSERT_TRUE(TickSelectedRow(dialog, IDL_GDA_OPERATOR)) << "the Windows page was refused";

    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    const SavedOperatorPages saved = ReadSavedOperatorPages(path);
    EXPECT_EQ(saved.MenuCommand, 202);
    EXPECT_EQ(saved.Windows, (std::vector<std::pair<std::uint32_t, int>>{{1, WindowOpen}}));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

namespace {

// Clicks the name of the operator-driven kind's row in the older attribute
// dialog; whether the row became the selected one.
bool SelectOlderDialogOperatorRow(HWND dialog, int kind)
{
    const HWND operatorList = GetDlgItem(dialog, IDL_DA_OPERATOR);
    const int rowHeight = RowHeight(operatorList);
    const int row = RectangleRowOf(kind, false);
    SendMessageA(operatorList, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    const auto top = static_cast<int>(SendMessageA(operatorList, LVM_GETTOPINDEX, 0, 0));
    user_input::ClickAt(operatorList, {48, (row - top) * rowHeight + rowHeight / 2});
    return ComesTrue([&] { return SelectedRow(operatorList) == row; });
}

} // namespace

// A project saved with "Use Older Dynamic Attribute Dialogs": Edit Dynamic
// Attributes on the selected rectangle opens the list-and-buttons dialog; the
// Windows row's "E&dit..." opens the Windows editor, where Pumps is
// appended; OK, OK and Save write the attribute into the window file.
TEST_F(ProgramRunEdit, TheOlderAttributeDialogEditsAWindowToOpen)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path, 0, true);
    if (HasFatalFailure())
        return;
    ProgramUser user(path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    const POINT centre = {275, 215};
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, centre); }));
    // Boiler's one graphic, chosen by Select All of the active window.
    user.BringToFront();
    ASSERT_TRUE(user.Carry(CM_SELECT_ALL));
    const HWND dialog = user.OpenDialog(CM_EDIT_DYNAMIC_ATTRIBUTES, AttributesCaption);
    ASSERT_NE(dialog, nullptr) << "Edit Dynamic Attributes opened no dialog";
    ASSERT_NE(GetDlgItem(dialog, IDB_DA_OPERATOR_EDIT), nullptr) << "not the older dialog";
    ASSERT_EQ(GetDlgItem(dialog, IDT_GDA_STATUS), nullptr) << "not the older dialog";

    ASSERT_TRUE(SelectOlderDialogOperatorRow(dialog, WindowsKind));
    ClickControl(dialog, IDB_DA_OPERATOR_EDIT);
    const HWND editor = user.WaitForDialog("Pop Window");
    ASSERT_NE(editor, nullptr) << "E&dit... opened no Windows editor";
    ASSERT_TRUE(AppendWindowToOpen(editor, "Pumps")) << "Append moved nothing";
    ASSERT_TRUE(ClickToClose(editor, IDOK)) << "OK did not close the Windows editor";
    const HWND operatorList = GetDlgItem(dialog, IDL_DA_OPERATOR);
    EXPECT_TRUE(ComesTrue([&] { return SelectedRowStateImage(operatorList) == 2; }))
        << "the Windows row is not ticked";

    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_EQ(ReadSavedOperatorPages(path).Windows,
              (std::vector<std::pair<std::uint32_t, int>>{{1, WindowOpen}}));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

// A two-engine project whose window "Boiler" holds a rectangle with a
// colour attribute on engine A: Edit > Replace... over the entire project
// from A to B answers "Finished." with one tag changed, and Save writes the
// tag on engine B.
TEST_F(ProgramRunEdit, ReplacesTheEngineOfATagOverTheEntireProjectAndSavesIt)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"StrategyA", "StrategyB"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    const std::string nameA = made.EngineName(0);
    const std::string nameB = made.EngineName(1);
    ASSERT_EQ(SavedFillColorEngine(path), made.Engine(0).Id());

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ReplaceEngineOverProject(user, nameA, nameB));

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_EQ(SavedFillColorEngine(path), made.Engine(1).Id());
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
