/*
 * Carries runtime options between the controls of a property page and the caller's working copy. A
 * table ties each flag box to an int member of the copy, so SetupWindow and CanClose make the same
 * walk in opposite directions. The caption, the date order and the multiple-runtimes choice are
 * handled apart from that walk. Clicks that affect other boxes run UpdateControlStates, which ends
 * in UpdateSystemMenu, and CanClose later stores what the boxes show, whether they are enabled or
 * not.
 */
#include "dialogs/settings/RuntimeSetupPage1.h"

#include "dialogs/dynattr/DynAttrPopWindowDialog.h"
#include "dialogs/settings/RunTimeSetupSheet.h"
#include "dynattr/DynAttrPopWindow.h"
#include "foundation/text/VantikString.h"
#include "project/MultipleRuntimes.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"

#include <windows.h>

namespace {

// The caption holds up to 99 characters.
constexpr int RuntimeCaptionChars = 100;

// The pointer to member lets one loop load and store every row; a new plain flag needs a row here
// and a box in the template.
struct TGeneralFlag {
    int Id;
    int TRunTimeSetup::*Field;
};

// The page's boxes and the flags of the copy they show, in the template's
// order. The two hidden boxes are loaded and written back like the others,
// so their flags keep their values.
constexpr TGeneralFlag GeneralFlags[] = {
    {IDX_RTG_USE_DEFAULT, &TRunTimeSetup::UseDefaultWindowStates},
    {IDX_RTG_ALWAYS_MAXIMIZED, &TRunTimeSetup::AlwaysMaximized},
    {IDX_RTG_SYSTEM_MENU, &TRunTimeSetup::HasSystemMenu},
    {IDX_RTG_TITLE_BAR, &TRunTimeSetup::HasTitleBar},
    {IDX_RTG_MINIMIZE, &TRunTimeSetup::HasMinimizeButton},
    {IDX_RTG_MAXIMIZE, &TRunTimeSetup::HasMaximizeButton},
    {IDX_RTG_CUSTOM_CAPTION, &TRunTimeSetup::UseCustomCaption},
    {IDX_RTG_SCREEN_KEYBOARD, &TRunTimeSetup::UseOnScreenKeyboard},
    {IDX_RTG_INSERT_ASCII, &TRunTimeSetup::IncludeInsertAscii},
    {IDX_RTG_COMMAS, &TRunTimeSetup::FormatDataWithCommas},
    {IDX_RTG_TREND_COMPATIBLE, &TRunTimeSetup::TrendBackwardCompatibility},
    {IDX_RTG_ASCII_LOGS, &TRunTimeSetup::SaveLogFilesAsAscii},
    {IDX_RTG_NO_EXIT_CONFIRM, &TRunTimeSetup::DisableExitConfirmation},
    {IDX_RTG_PLUS_ONE, &TRunTimeSetup::PlusOneForDiscreteWrite},
    {IDX_RTG_LEGACY_DATES, &TRunTimeSetup::LegacyDateFileFormat},
    {IDX_RTG_SOUNDS_TOGETHER, &TRunTimeSetup::PlaySoundsSimultaneously},
    {IDX_RTG_CLEAR_WORDS, &TRunTimeSetup::ClearWordsFromController},
    {IDX_RTG_SCANNER_FILE, &TRunTimeSetup::GenerateScannerInfoFile},
};

} // namespace

// Held through unique_ptr, so a box keeps its address while the vector grows.
struct TRuntimeSetupPage1::TFlagBox {
    TFlagBox(owl::TWindow* page, const TGeneralFlag& flag) : Box(page, flag.Id), Field(flag.Field)
    {}
    owl::TCheckBox Box;
    int TRunTimeSetup::*Field;
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TRuntimeSetupPage1, owl::TPropertyPage)
    EV_BN_CLICKED(IDX_RTG_USE_DEFAULT, UpdateControlStates),
    EV_BN_CLICKED(IDX_RTG_ALWAYS_MAXIMIZED, UpdateControlStates),
    EV_BN_CLICKED(IDX_RTG_TITLE_BAR, UpdateControlStates),
    EV_BN_CLICKED(IDX_RTG_SCREEN_KEYBOARD, UpdateControlStates),
    EV_BN_CLICKED(IDX_RTG_MINIMIZE, UpdateSystemMenu),
    EV_BN_CLICKED(IDX_RTG_MAXIMIZE, UpdateSystemMenu),
    EV_BN_CLICKED(IDB_RTG_DEFINE_DEFAULT, CmDefineDefault),
END_RESPONSE_TABLE;
// clang-format on

TRuntimeSetupPage1::TRuntimeSetupPage1(owl::TPropertySheet* sheet, TRunTimeSetup* copy,
                                       TDrawings* drawings)
    : TPropertyPage(sheet, IDD_RUNTIME_GENERAL, "General"), Copy(*copy), Drawings(drawings),
      DefineDefault(this, IDB_RTG_DEFINE_DEFAULT), MonthFirst(this, IDX_RTG_MONTH_FIRST),
      DayFirst(this, IDX_RTG_DAY_FIRST), Caption(this, IDE_RTG_CAPTION, RuntimeCaptionChars),
      AllowMultiple(this, IDX_RTG_ALLOW_MULTIPLE)
{
    // Windows enables the sheet's Help button for a page only when the page carries this flag.
    SetFlags(PSP_HASHELP);
    for (const TGeneralFlag& flag : GeneralFlags)
        Flags.push_back(std::make_unique<TFlagBox>(this, flag));
}

// Defaulted here because TFlagBox is incomplete in the header and unique_ptr needs the whole type
// to delete it.
TRuntimeSetupPage1::~TRuntimeSetupPage1() = default;

// Every id asked for is one of the flag boxes.
owl::TCheckBox& TRuntimeSetupPage1::Box(int id)
{
    // The walk stops only at a match, so an id passed here must have a row in GeneralFlags.
    auto flag = Flags.begin();
    while ((*flag)->Box.GetId() != id)
        ++flag;
    return (*flag)->Box;
}

void TRuntimeSetupPage1::SetupWindow()
{
    TPropertyPage::SetupWindow();
    // Any nonzero flag shows as checked, and CanClose stores 1 for it: a 5 in the copy becomes 1
    // after OK.
    for (const std::unique_ptr<TFlagBox>& flag : Flags)
        flag->Box.SetCheck(Copy.*flag->Field != 0 ? BST_CHECKED : BST_UNCHECKED);
    if (Copy.CustomCaption != nullptr && Copy.CustomCaption->GetText() != nullptr)
        Caption.SetText(Copy.CustomCaption->GetText());
    (Copy.DateFormatMonthFirst != 0 ? MonthFirst : DayFirst).Check();
    AllowMultiple.SetCheck(ReadAllowMultiple() ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because it reads the boxes just loaded. It can also change them: AlwaysMaximized
    // 1 with HasMinimizeButton 1 shows the minimize box unchecked, and OK then stores 0.
    UpdateControlStates();
}

void TRuntimeSetupPage1::UpdateControlStates()
{
    owl::EnableControl(DefineDefault, Box(IDX_RTG_USE_DEFAULT).IsChecked());
    const bool titleBar = Box(IDX_RTG_TITLE_BAR).IsChecked();
    const bool buttonsAllowed = titleBar && !Box(IDX_RTG_ALWAYS_MAXIMIZED).IsChecked();
    for (const int id : {IDX_RTG_MINIMIZE, IDX_RTG_MAXIMIZE}) {
        // Unchecked as well as disabled, since CanClose reads disabled boxes too and would
        // otherwise store a button the window cannot have.
        if (!buttonsAllowed)
            Box(id).Uncheck();
        owl::EnableControl(Box(id), buttonsAllowed);
    }
    if (!titleBar) {
        Box(IDX_RTG_SYSTEM_MENU).Uncheck();
        Box(IDX_RTG_CUSTOM_CAPTION).Uncheck();
    }
    owl::EnableControl(Box(IDX_RTG_SYSTEM_MENU), titleBar);
    owl::EnableControl(Box(IDX_RTG_CUSTOM_CAPTION), titleBar);
    owl::EnableControl(Caption, titleBar);
    const bool keyboard = Box(IDX_RTG_SCREEN_KEYBOARD).IsChecked();
    if (!keyboard)
        Box(IDX_RTG_INSERT_ASCII).Uncheck();
    owl::EnableControl(Box(IDX_RTG_INSERT_ASCII), keyboard);
    // Runs after the minimize and maximize boxes have settled, because its answer depends on both.
    UpdateSystemMenu();
}

void TRuntimeSetupPage1::UpdateSystemMenu()
{
    owl::TCheckBox& systemMenu = Box(IDX_RTG_SYSTEM_MENU);
    const bool needed = Box(IDX_RTG_MINIMIZE).IsChecked() || Box(IDX_RTG_MAXIMIZE).IsChecked();
    // With minimize checked and maximize not, the system menu is checked and locked; unchecking
    // minimize unlocks it but leaves it checked.
    if (needed)
        systemMenu.Check();
    owl::EnableControl(systemMenu, !needed);
}

bool TRuntimeSetupPage1::CanClose()
{
    for (const std::unique_ptr<TFlagBox>& flag : Flags)
        Copy.*flag->Field = flag->Box.IsChecked() ? 1 : 0;
    // Tests the flag the loop above has just stored, so it must follow that loop. When it is 0,
    // the caption text already in the copy is kept.
    if (Copy.UseCustomCaption != 0) {
        if (Copy.CustomCaption == nullptr)
            Copy.CustomCaption = std::make_unique<TVantikString>("");
        Copy.CustomCaption->Assign(Caption.GetText().c_str(), 0);
    }
    Copy.DateFormatMonthFirst = MonthFirst.IsChecked() ? 1 : 0;
    // Goes outside the copy, so it does not wait for the caller to install the options.
    WriteAllowMultiple(AllowMultiple.IsChecked());
    return true;
}

void TRuntimeSetupPage1::Help() { OpenRuntimeSetupHelp(); }

void TRuntimeSetupPage1::CmDefineDefault()
{
    // The dialog works on a clone, or on a new object when the copy holds none, so Cancel leaves
    // the copy untouched.
    std::unique_ptr<TDynAttrPopWindow> edited(Copy.DefaultWindowStates != nullptr
                                                  ? Copy.DefaultWindowStates->Clone()
                                                  : new TDynAttrPopWindow());
    // The null test must come first, as the dialog takes the draw windows by dereferencing the
    // pointer.
    if (Drawings == nullptr
        || TDynAttrPopWindowDialog(this, *edited, *Drawings, true).Execute() != IDOK)
        return;
    edited->Enable();
    Copy.DefaultWindowStates = std::move(edited);
}
