// What the attribute dialogs edit of a graphic besides its attributes: the
// hot-key combo, the kinds that enabled attributes exclude, the blocked
// state image and the row icons, the position and size fields with the
// corner rule of lines, the hint prompt and the operator security. The
// combo, the list view, the hint prompt and the security dialog are the
// real controls and dialogs.

#include "dialogs/dynattr/GraphicSettings.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/text/IndexBitSet.h"
#include "owl/ComboBox.h"
#include "owl/ListViewCtrl.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "resources/owl/OwlRes.h"
#include "security/PermissionList.h"
#include "shapes/Line.h"
#include "shapes/Rectangle.h"

#include "support/DenyingPermissions.h"
#include "support/DialogDriving.h"
#include "support/PermissionKinds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::PermissionKinds;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

// A shown window of the test's own that holds the hot-key combo and a
// check-box list.
class SettingsOwner : public testing::Test {
  protected:
    SettingsOwner()
    {
        Owner.Attr().Style = WS_POPUP | WS_VISIBLE;
        Owner.MoveWindow(0, 0, 400, 400);
        EXPECT_TRUE(Owner.Create());
        List.SetExtendedStyle(0, LVS_EX_CHECKBOXES);
    }

    owl::TWindow Owner{nullptr, "Graphic settings owner"};
    owl::TComboBox Combo{&Owner, 220, 0, 0, 150, 300, WS_VSCROLL | CBS_DROPDOWNLIST};
    owl::TListViewCtrl List{&Owner, 206, 160, 0, 200, 200};
};

// The combo's entries as the keys are named: letters, digits with 0 last,
// function keys, the keypad and the named keys.
std::vector<std::pair<std::string, int>> ExpectedKeys()
{
    std::vector<std::pair<std::string, int>> keys = {{"<None>", 0}};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.emplace_back(std::string(1, c), c);
    for (char c = '1'; c <= '9'; ++c)
        keys.emplace_back(std::string(1, c), c);
    keys.emplace_back("0", '0');
    for (int n = 1; n <= 24; ++n)
        keys.emplace_back("F" + std::to_string(n), VK_F1 + n - 1);
    for (int n = 1; n <= 9; ++n)
        keys.emplace_back("Keypad " + std::to_string(n), VK_NUMPAD0 + n);
    const std::vector<std::pair<std::string, int>> named = {
        {"Keypad 0", 96},  {"Keypad /", 111}, {"Keypad *", 106}, {"Keypad -", 109},
        {"Keypad +", 107}, {"Keypad .", 110}, {"Backspace", 8},  {"Enter", 13},
        {"Tab", 9},        {"Space", 32},     {"Insert", 45},    {"Delete", 46},
        {"Home", 36},      {"End", 35},       {"Page Up", 33},   {"Page Down", 34},
        {"Left", 37},      {"Right", 39},     {"Up", 38},        {"Down", 40},
        {"Numlock", 144},  {"Scroll", 145},   {"Pause", 19},
    };
    keys.insert(keys.end(), named.begin(), named.end());
    return keys;
}

std::string Members(const TIndexBitSet& set)
{
    std::string members;
    for (int index = set.GetFirst(); index < set.GetFirst() + set.GetCount(); ++index)
        if (set.IsSet(index))
            members += (members.empty() ? "" : ",") + std::to_string(index);
    return members;
}

TIndexBitSet AllKinds(int count)
{
    TIndexBitSet kinds(count);
    kinds.SetAll();
    return kinds;
}

std::string CornersOf(const TGraphic& graphic)
{
    const TMMIPoint& a = graphic.FirstCorner();
    const TMMIPoint& b = graphic.SecondCorner();
    return "(" + std::to_string(a.X) + "," + std::to_string(a.Y) + ")-(" + std::to_string(b.X) + ","
        + std::to_string(b.Y) + ")";
}

// Where the picture of a bitmap is opaque ('#') and where it shows what
// lies beneath ('.'), one row per line.
std::string OpaquePixels(HDC context, int left, int width, int height, COLORREF clear)
{
    std::string shape;
    for (int y = 0; y < height; ++y) {
        for (int x = left; x < left + width; ++x)
            shape += GetPixel(context, x, y) == clear ? '.' : '#';
        shape += '\n';
    }
    return shape;
}

// A memory device context holding a bitmap of the program's resources.
struct ResourcePicture {
    explicit ResourcePicture(const char* name)
        : Bitmap(LoadBitmapA(GetModuleHandleA(nullptr), name)), Context(CreateCompatibleDC(nullptr))
    {
        Old = SelectObject(Context, Bitmap);
    }
    ~ResourcePicture()
    {
        SelectObject(Context, Old);
        DeleteDC(Context);
        DeleteObject(Bitmap);
    }
    SIZE Size() const
    {
        BITMAP info = {};
        GetObjectA(Bitmap, sizeof info, &info);
        return {info.bmWidth, info.bmHeight};
    }

    HBITMAP Bitmap;
    HDC Context;
    HGDIOBJ Old = nullptr;
};

// One image of an image list drawn over green, as the list shows it.
std::string DrawnShape(HIMAGELIST images, int index, int width, int height)
{
    constexpr COLORREF Green = RGB(0, 255, 0);
    const HDC screen = GetDC(nullptr);
    const HDC context = CreateCompatibleDC(screen);
    const HBITMAP canvas = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(context, canvas);
    const HBRUSH green = CreateSolidBrush(Green);
    const RECT all = {0, 0, width, height};
    FillRect(context, &all, green);
    DeleteObject(green);
    ImageList_Draw(images, index, context, 0, 0, ILD_NORMAL);
    const std::string shape = OpaquePixels(context, 0, width, height, Green);
    SelectObject(context, old);
    DeleteObject(canvas);
    DeleteDC(context);
    return shape;
}

} // namespace

// Hot key

TEST_F(SettingsOwner, TheHotKeyComboOffersEveryKeyWithItsCode)
{
    FillHotKeyCombo(Combo, 0);
    const auto expected = ExpectedKeys();
    ASSERT_EQ(expected.size(), 93u);
    ASSERT_EQ(Combo.GetCount(), 93);
    ASSERT_EQ(HotKeyTable().size(), 93u);
    for (int index = 0; index < 93; ++index) {
        const auto& [name, code] = expected[std::size_t(index)];
        SCOPED_TRACE(name);
        EXPECT_EQ(Combo.GetString(index), name);
        EXPECT_EQ(Combo.GetItemData(index), code);
        EXPECT_EQ(HotKeyTable()[std::size_t(index)].Name, name);
        EXPECT_EQ(HotKeyTable()[std::size_t(index)].Code, code);
    }
    FillHotKeyCombo(Combo, 0);
    EXPECT_EQ(Combo.GetCount(), 93) << "a second fill starts over";
}

// The stored code selects its entry; a code outside the table selects
// nothing and survives the dialog, while a chosen entry gives its code.
TEST_F(SettingsOwner, TheStoredHotKeySelectsItsEntryAndAnUnknownOneIsKept)
{
    const struct {
        int Stored;
        const char* Shown;
    } cases[] = {
        {0, "<None>"},     {'Q', "Q"},
        {'1', "1"},        {VK_F1, "F1"},
        {VK_F10, "F10"},   {VK_NUMPAD1, "Keypad 1"},
        {VK_END, "End"},   {VK_RETURN, "Enter"},
        {VK_DOWN, "Down"}, {VK_PAUSE, "Pause"},
        {200, ""},         {-1, ""},
        {0x3A, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        FillHotKeyCombo(Combo, c.Stored);
        EXPECT_EQ(testing_support::ComboSelection(Combo.GetHandle()), c.Shown);
        EXPECT_EQ(ChosenHotKey(Combo, c.Stored), c.Stored);
    }

    FillHotKeyCombo(Combo, 200);
    Combo.SetSelIndex(Combo.FindStringExact("F5"));
    EXPECT_EQ(ChosenHotKey(Combo, 200), VK_F5);
    Combo.SetSelIndex(0);
    EXPECT_EQ(ChosenHotKey(Combo, 200), 0) << "<None> clears the key";
}

// Blocked kinds

// The rows of a graphic with every kind; a Rotate attribute excludes both
// sizes, both positions and both sliders, a Horizontal Slider the
// Horizontal Position. Only enabled attributes of listed rows count.
TEST(GraphicSettings, EnabledAttributesBlockTheKindsTheyExclude)
{
    struct Attr {
        bool Engine;
        int Kind;
        bool Enabled;
    };
    const struct {
        const char* What;
        std::vector<Attr> Attrs;
        bool RotateRowListed;
        const char* Engine;
        const char* Operator;
        bool AnyOperator;
        bool Slider;
    } cases[] = {
        {"none", {}, true, "", "", false, false},
        {"rotate", {{true, RotateKind, true}}, true, "5,6,7,8", "0,1", false, false},
        {"disabled rotate", {{true, RotateKind, false}}, true, "", "", false, false},
        {"rotate not listed", {{true, RotateKind, true}}, false, "", "", false, false},
        {"slider", {{false, HorizontalSliderKind, true}}, true, "7", "", true, true},
        {"disabled slider, send value",
         {{false, HorizontalSliderKind, false}, {false, SendValueKind, true}},
         true,
         "",
         "",
         true,
         false},
        {"position and send value",
         {{true, VerticalPositionKind, true}, {false, SendValueKind, true}},
         true,
         "4",
         "1",
         true,
         false},
        {"rotate and vertical slider",
         {{true, RotateKind, true}, {false, VerticalSliderKind, true}},
         true,
         "5,6,7,8",
         "0,1",
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDynObjInterface attributes;
        for (const Attr& a : c.Attrs) {
            TDynamicAttr* attr = nullptr;
            if (a.Engine)
                attr = a.Kind == RotateKind ? static_cast<TDynamicAttr*>(new TDynAttrRotate())
                                            : new TDynAttrPosition(a.Kind);
            else
                attr = a.Kind == SendValueKind ? static_cast<TDynamicAttr*>(new TDynAttrSendData())
                                               : new TDynAttrSlider(a.Kind);
            if (!a.Enabled)
                attr->Disable();
            if (a.Engine)
                attributes.SetEngineAttr(attr);
            else
                attributes.SetOperatorAttr(attr);
        }
        TIndexBitSet engineRows = AllKinds(EngineAttrKindCount);
        if (!c.RotateRowListed)
            engineRows.Clear(RotateKind);

        const TBlockedKinds blocked = FindBlockedKinds(attributes, engineRows, AllKinds(12));
        EXPECT_EQ(Members(blocked.Engine), c.Engine);
        EXPECT_EQ(Members(blocked.Operator), c.Operator);
        EXPECT_EQ(blocked.AnyOperatorEnabled, c.AnyOperator);
        EXPECT_EQ(blocked.SliderEnabled, c.Slider);
    }
}

// The no-entry sign joins the two check-box images as image 3, in the size
// of the list's state images, transparent where it is magenta.
TEST_F(SettingsOwner, TheBlockedImageBecomesStateImageThree)
{
    const HIMAGELIST boxes = ListView_GetImageList(List.GetHandle(), LVSIL_STATE);
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(ImageList_GetImageCount(boxes), 2);
    AddBlockedStateImage(List.GetHandle());
    EXPECT_EQ(ImageList_GetImageCount(boxes), 3) << "the list's own check boxes";

    const struct {
        int Size;
        const char* Bitmap;
    } cases[] = {{13, "_BLOCKED"}, {16, "_BLOCKED1616"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bitmap);
        const HIMAGELIST states = ImageList_Create(c.Size, c.Size, ILC_COLOR24 | ILC_MASK, 2, 1);
        const HBITMAP blank = CreateBitmap(2 * c.Size, c.Size, 1, 32, nullptr);
        ImageList_Add(states, blank, nullptr);
        DeleteObject(blank);
        ListView_SetImageList(List.GetHandle(), states, LVSIL_STATE);
        ASSERT_EQ(ImageList_GetImageCount(states), 2);

        AddBlockedStateImage(List.GetHandle());

        EXPECT_EQ(ImageList_GetImageCount(states), 3);
        const ResourcePicture picture(c.Bitmap);
        ASSERT_EQ(picture.Size().cx, c.Size);
        ASSERT_EQ(picture.Size().cy, c.Size);
        const std::string expected =
            OpaquePixels(picture.Context, 0, c.Size, c.Size, AttributeBitmapMaskColor);
        EXPECT_NE(expected.find('.'), std::string::npos) << "the corners are transparent";
        EXPECT_NE(expected.find('#'), std::string::npos);
        EXPECT_EQ(DrawnShape(states, 2, c.Size, c.Size), expected);
    }
}

// The row icons: blank, a boxed plus, a boxed minus, blank.
TEST(GraphicSettings, TheRowIconsAreBlankPlusMinusBlank)
{
    const ResourcePicture picture("BitmapConfigStatus");
    ASSERT_EQ(picture.Size().cx, 64);
    ASSERT_EQ(picture.Size().cy, 16);
    // As the dialog loads them: an 8-bit list with a mask.
    const HIMAGELIST icons = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 8, 1);
    const HBITMAP strip = LoadBitmapA(GetModuleHandleA(nullptr), "BitmapConfigStatus");
    ImageList_AddMasked(icons, strip, AttributeBitmapMaskColor);
    DeleteObject(strip);
    EXPECT_EQ(ImageList_GetImageCount(icons), 4);
    std::vector<std::size_t> opaque;
    for (int index = 0; index < 4; ++index) {
        const std::string shape = DrawnShape(icons, index, 16, 16);
        opaque.push_back(std::size_t(std::count(shape.begin(), shape.end(), '#')));
    }
    ImageList_Destroy(icons);
    EXPECT_EQ(opaque[0], 0u);
    EXPECT_EQ(opaque[3], 0u);
    EXPECT_GT(opaque[2], 0u);
    EXPECT_EQ(opaque[1], opaque[2]) << "the same box, the plus drawn over white";
    const std::string plus = OpaquePixels(picture.Context, 16, 16, 16, RGB(255, 255, 255));
    const std::string minus = OpaquePixels(picture.Context, 32, 16, 16, RGB(255, 255, 255));
    EXPECT_GT(std::count(plus.begin(), plus.end(), '.'), 0);
    EXPECT_LT(std::count(plus.begin(), plus.end(), '.'),
              std::count(minus.begin(), minus.end(), '.'))
        << "the plus has the vertical bar the minus lacks";
}

// Position and size

TEST(GraphicSettings, FieldsReadSignedNumbersAndKeepTheShownValueOtherwise)
{
    const struct {
        const char* Text;
        int Read;
    } cases[] = {
        {"12", 12},  {"-7", -7}, {"0", 0},    {"00040", 40}, {"", 40},
        {"abc", 40}, {"-", 40},  {"12a", 40}, {" 5", 40},    {"99999999999", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadGeometryField(c.Text, 40), c.Read);
    }
    EXPECT_EQ(ReadGeometryField(nullptr, 40), 40);
}

// Emptied or spoilt fields leave the graphic as it stands instead of
// collapsing it to the origin.
TEST(GraphicSettings, EmptiedFieldsLeaveTheGraphicWhereItIs)
{
    TRectangle rectangle(10, 20, 50, 80, 1);
    const TGeometryFields shown = ShownGeometry(rectangle);
    const TGeometryFields typed = {
        ReadGeometryField("", shown.X), ReadGeometryField("abc", shown.Y),
        ReadGeometryField("-", shown.Width), ReadGeometryField("60", shown.Height)};
    EXPECT_EQ(typed, (TGeometryFields{10, 20, 40, 60}));
    EXPECT_FALSE(ApplyGeometry(rectangle, shown, typed));
    EXPECT_EQ(CornersOf(rectangle), "(10,20)-(50,80)");
}

// Other graphics take (X, Y) and (X + Width, Y + Height) once a field
// differs from what was shown.
TEST(GraphicSettings, ChangedFieldsMoveAndSizeAGraphic)
{
    const struct {
        const char* What;
        TGeometryFields Typed;
        bool Changed;
        const char* Corners;
    } cases[] = {
        {"as shown", {10, 20, 40, 60}, false, "(10,20)-(50,80)"},
        {"X", {15, 20, 40, 60}, true, "(15,20)-(55,80)"},
        {"Y", {10, 25, 40, 60}, true, "(10,25)-(50,85)"},
        {"Width", {10, 20, 30, 60}, true, "(10,20)-(40,80)"},
        {"Height", {10, 20, 40, 10}, true, "(10,20)-(50,30)"},
        {"negative X", {-5, 20, 40, 60}, true, "(-5,20)-(35,80)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRectangle rectangle(10, 20, 50, 80, 1);
        EXPECT_FALSE(NormaliseLineCorners(rectangle));
        const TGeometryFields shown = ShownGeometry(rectangle);
        EXPECT_EQ(shown, (TGeometryFields{10, 20, 40, 60}));
        EXPECT_EQ(ApplyGeometry(rectangle, shown, c.Typed), c.Changed);
        EXPECT_EQ(CornersOf(rectangle), c.Corners);
    }
}

// A line drawn leftwards or upwards has its corners swapped when shown; the
// new size is then laid out in the line's direction from the first corner.
TEST(GraphicSettings, LinesKeepTheirDirectionWhenMovedAndSized)
{
    const struct {
        const char* What;
        int X1, Y1, X2, Y2;
        bool Swapped;
        TGeometryFields Shown;
        const char* Corners; // after X + 5 and Width + 10
    } cases[] = {
        {"top left to bottom right", 10, 20, 50, 80, false, {10, 20, 40, 60}, "(15,20)-(65,80)"},
        {"bottom right to top left", 50, 80, 10, 20, true, {10, 20, 40, 60}, "(15,20)-(65,80)"},
        {"bottom left to top right", 10, 80, 50, 20, true, {50, 20, 40, 60}, "(55,20)-(5,80)"},
        {"top right to bottom left", 50, 20, 10, 80, true, {10, 80, 40, 60}, "(15,80)-(65,20)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TLine line(c.X1, c.Y1, c.X2, c.Y2, 1);
        EXPECT_EQ(NormaliseLineCorners(line), c.Swapped);
        const TGeometryFields shown = ShownGeometry(line);
        EXPECT_EQ(shown, c.Shown);
        TGeometryFields typed = shown;
        typed.X += 5;
        typed.Width += 10;
        EXPECT_TRUE(ApplyGeometry(line, shown, typed));
        EXPECT_EQ(CornersOf(line), c.Corners);
    }
}

// Hint

TEST(GraphicSettings, LineBreaksOfAHintShowAsBackslashR)
{
    const struct {
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"", ""}, {"tip", "tip"}, {"a\rb", "a\\rb"}, {"\r\r", "\\r\\r"}, {"a\\b", "a\\b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(ShownHint(c.Stored), c.Shown);
        EXPECT_EQ(StoredHint(c.Shown), c.Stored);
    }
    EXPECT_EQ(ShownHint(nullptr), "");
    EXPECT_EQ(StoredHint("a\\"), "a\\") << "a lone backslash at the end stays";
}

// The prompt offers the shown hint whole, even beyond its 79 characters;
// OK gives the graphic the stored form at once, Cancel leaves it.
TEST(GraphicSettings, TheHintPromptEditsTheGraphicsHint)
{
    std::string longHint;
    for (int line = 0; line < 5; ++line)
        longHint += std::string(15, char('a' + line)) + '\r';
    ASSERT_EQ(ShownHint(longHint.c_str()).size(), 85u);
    const struct {
        const char* What;
        std::string Hint;  // empty: none
        std::string Typed; // empty: as offered
        int Answer;
        std::string Offered;
        std::string Stored;
    } cases[] = {
        {"two lines kept", "a\rb", "", IDOK, "a\\rb", "a\rb"},
        {"two lines typed", "", "first\\rsecond", IDOK, "", "first\rsecond"},
        {"long hint kept whole", longHint, "", IDOK, ShownHint(longHint.c_str()), longHint},
        {"cancelled", "a\rb", "other", IDCANCEL, "a\\rb", "a\rb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRectangle rectangle(0, 0, 10, 10, 1);
        if (!c.Hint.empty())
            rectangle.SetHintText(c.Hint.c_str());
        std::string offered;
        const WhenShown prompt("Hint Text", [&](HWND box) {
            offered = TextOf(GetDlgItem(box, IDE_OWL_INPUT_TEXT));
            EXPECT_EQ(TextOf(GetDlgItem(box, IDT_OWL_INPUT_PROMPT)),
                      "Enter Hint Text (80 chars. max)");
            if (!c.Typed.empty())
                SetDlgItemTextA(box, IDE_OWL_INPUT_TEXT, c.Typed.c_str());
            Press(box, c.Answer);
        });
        EXPECT_EQ(EditHintText(nullptr, rectangle), c.Answer == IDOK);
        EXPECT_TRUE(prompt.Done());
        EXPECT_EQ(offered, c.Offered);
        const char* hint = rectangle.GetHintText();
        EXPECT_EQ(std::string(hint != nullptr ? hint : ""), c.Stored);
    }
}

// Security

// The security dialog starts from the first list a first instance holds;
// an edited list that differs goes to every enabled operator-driven
// attribute but the sliders.
TEST(GraphicSettings, SecurityGoesToEnabledOperatorAttributesButSliders)
{
    const std::string denying = PermissionKinds(*testing_support::DenyingList());
    const std::string fresh = PermissionKinds(TPermissionList());
    ASSERT_NE(denying, fresh);
    const struct {
        const char* What;
        bool FirstHoldsList; // else only the extra instance holds one
        bool ClearAll;
        int Answer;
        // First Send Value, its extra instance, Send Discrete, disabled Send
        // String, Horizontal Slider; "-" for no list.
        std::vector<std::string> Lists;
    } cases[] = {
        {"changed", true, true, IDOK, {fresh, fresh, fresh, "-", "-"}},
        {"unchanged", true, false, IDOK, {denying, "-", "-", "-", "-"}},
        {"cancelled", true, true, IDCANCEL, {denying, "-", "-", "-", "-"}},
        {"no first list", false, false, IDOK, {fresh, fresh, fresh, "-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDynObjInterface attributes;
        auto* first = new TDynAttrSendData();
        auto* extra = new TDynAttrSendData();
        auto* discrete = new TDynAttrSendDiscrete();
        auto* text = new TDynAttrSendString();
        auto* slider = new TDynAttrSlider(HorizontalSliderKind);
        text->Disable();
        (c.FirstHoldsList ? first : extra)->GetPermissions();
        *(c.FirstHoldsList ? first : extra)->FindPermissions() = *testing_support::DenyingList();
        for (TDynamicAttr* attr : std::vector<TDynamicAttr*>{first, extra, discrete, text, slider})
            attributes.AddOperatorAttr(attr);

        const WhenShown security("Define Security Permissions", [&c](HWND box) {
            if (c.ClearAll)
                Press(box, IDB_SECURITY_CLEAR_ALL);
            Press(box, c.Answer);
        });
        EditOperatorSecurity(nullptr, attributes);
        EXPECT_TRUE(security.Done());

        std::vector<std::string> lists;
        for (TDynamicAttr* attr : std::vector<TDynamicAttr*>{first, extra, discrete, text, slider})
            lists.push_back(attr->FindPermissions() != nullptr
                                ? PermissionKinds(*attr->FindPermissions())
                                : "-");
        EXPECT_EQ(lists, c.Lists);
    }
}
