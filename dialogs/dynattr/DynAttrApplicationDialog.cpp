#include "dialogs/dynattr/DynAttrApplicationDialog.h"

#include "dialogs/tags/TagDialog.h"
#include "dynattr/DynAttrApplication.h"
#include "foundation/system/File.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/Value.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/dynattr/DynAttrApplicationDialogIds.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"
#include "ui/FolderDialog.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* LaunchCaption = "Launch Application Configuration";
// What the directory edit is read as when only its being empty matters.
constexpr int AppDirectoryProbe = 14;
// The value types of the tags the picker offers: all of them, String alone
// allowed.
constexpr int AppPickerTypeCount = 18;

const char* AppTextOf(const std::unique_ptr<TVantikString>& text)
{
    return text && text->GetText() != nullptr ? text->GetText() : "";
}

bool AppIsBlank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The filter index and default extension of the program the command line
// names.
struct TAppFilterChoice {
    const char* Extension;
    int Index;
    const char* Default;
};

constexpr TAppFilterChoice AppFilters[] = {{"EXE", 1, "EXE"}, {"exe", 1, "EXE"}, {"BAT", 2, "BAT"},
                                           {"bat", 2, "BAT"}, {"PIF", 3, "PIF"}, {"pif", 3, "PIF"}};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrApplicationDialog, TAttributeEditorDialog)
    EV_COMMAND(IDB_APP_BROWSE_COMMAND, CmBrowseCommand),
    EV_COMMAND(IDB_APP_BROWSE_DIRECTORY, CmBrowseDirectory),
    EV_COMMAND(IDB_APP_PICK_APPEND_TAG, CmPickAppendTag),
    EV_COMMAND(IDB_APP_CLEAR_APPEND_TAG, CmClearAppendTag),
    EV_COMMAND_AND_ID(IDR_APP_MULTIPLE, CmLaunchOption),
    EV_COMMAND_AND_ID(IDR_APP_SINGLE, CmLaunchOption),
    EV_COMMAND_AND_ID(IDR_APP_NORMAL, CmShowOption),
    EV_COMMAND_AND_ID(IDR_APP_MINIMIZED, CmShowOption),
    EV_COMMAND_AND_ID(IDR_APP_MAXIMIZED, CmShowOption),
    EV_COMMAND(IDX_APP_RELATIVE, CmMakeRelative),
    EV_EN_CHANGE(IDE_APP_WORKING_DIRECTORY, CmDirectoryChanged),
    EV_EN_CHANGE(IDE_APP_COMMAND_LINE, CmTextChanged),
    EV_EN_CHANGE(IDE_APP_APPEND_TAG, CmTextChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrApplicationDialog::TDynAttrApplicationDialog(owl::TWindow* parent,
                                                     TDynAttrApplication& attr,
                                                     const daskel::TFile& projectPath)
    : TAttributeEditorDialog(parent, IDD_DYNATTR_APPLICATION), Attr(attr), ProjectPath(projectPath)
{}

int TDynAttrApplicationDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrApplicationDialog::SetupWindow()
{
    SuppressNotices = true;
    TAttributeEditorDialog::SetupWindow();
    for (const int id : {IDE_APP_COMMAND_LINE, IDE_APP_WORKING_DIRECTORY})
        SendDlgItemMessageA(Handle, id, EM_LIMITTEXT, PathLength, 0);
    SendDlgItemMessageA(Handle, IDE_APP_APPEND_TAG, EM_LIMITTEXT, TagNameLength, 0);
    FillControls();
    CmDirectoryChanged();
    SuppressNotices = false;
}

// A stored option no radio stands for selects none, and OK keeps it.
void TDynAttrApplicationDialog::FillControls()
{
    SetDlgItemTextA(Handle, IDE_APP_COMMAND_LINE, AppTextOf(Attr.commandLine));
    const bool relative = Attr.relativeToProject != 0;
    SetDlgItemTextA(Handle, IDE_APP_WORKING_DIRECTORY,
                    relative ? Attr.relativeWorkingDirectory.GetText()
                             : AppTextOf(Attr.workingDirectory));
    CheckDlgButton(Handle, IDX_APP_RELATIVE, relative ? BST_CHECKED : BST_UNCHECKED);
    if (Attr.launchOption == 0 || Attr.launchOption == 1)
        SelectRadio(Attr.launchOption == 0 ? IDR_APP_MULTIPLE : IDR_APP_SINGLE, IDR_APP_MULTIPLE,
                    IDR_APP_SINGLE);
    const int showRadio = Attr.showCommand == SW_SHOW ? IDR_APP_NORMAL
        : Attr.showCommand == SW_SHOWMINIMIZED        ? IDR_APP_MINIMIZED
        : Attr.showCommand == SW_SHOWMAXIMIZED        ? IDR_APP_MAXIMIZED
                                                      : 0;
    if (showRadio != 0)
        SelectRadio(showRadio, IDR_APP_NORMAL, IDR_APP_MAXIMIZED);
    char name[TTag::NameBufferSize] = "";
    if (Attr.appendTag)
        Attr.appendTag->GetName(name, nullptr);
    SetDlgItemTextA(Handle, IDE_APP_APPEND_TAG, name);
}

std::string TDynAttrApplicationDialog::ProjectFolder() const { return ProjectPath.GetDir(); }

std::string TDynAttrApplicationDialog::EditText(int id) const
{
    const HWND edit = GetDlgItem(id);
    std::string text(std::size_t(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(std::size_t(::GetWindowTextA(edit, text.data(), int(text.size()))));
    return text;
}

void TDynAttrApplicationDialog::SelectRadio(int id, int first, int last)
{
    for (int radio = first; radio <= last; ++radio)
        CheckDlgButton(Handle, radio, radio == id ? BST_CHECKED : BST_UNCHECKED);
}

void TDynAttrApplicationDialog::CmDirectoryChanged()
{
    char probe[AppDirectoryProbe + 1] = "";
    GetDlgItemTextA(Handle, IDE_APP_WORKING_DIRECTORY, probe, sizeof probe);
    const bool empty = probe[0] == '\0';
    EnableWindow(GetDlgItem(IDX_APP_RELATIVE), !empty);
    if (empty)
        CheckDlgButton(Handle, IDX_APP_RELATIVE, BST_UNCHECKED);
    NotifyChanged();
}

// Ticked, the folder in the edit is what becomes relative: a folder typed
// since the last browse or OK counts, and a text that is relative already
// stays as it is.
void TDynAttrApplicationDialog::CmMakeRelative()
{
    NotifyChanged();
    const HWND edit = GetDlgItem(IDE_APP_WORKING_DIRECTORY);
    if (IsDlgButtonChecked(Handle, IDX_APP_RELATIVE) != BST_CHECKED) {
        const char* relative = Attr.relativeWorkingDirectory.GetText();
        if (Attr.relativeToProject != 0 && relative != nullptr && IsRelativePath(relative) != 0) {
            char full[MAX_PATH + 1] = "";
            CombinePath(full, ProjectFolder().c_str(), relative);
            ::SetWindowTextA(edit, full);
            Attr.relativeToProject = 0;
        } else {
            ::SetWindowTextA(edit, AppTextOf(Attr.workingDirectory));
        }
        EnableWindow(edit, TRUE);
        return;
    }
    const std::string typed = EditText(IDE_APP_WORKING_DIRECTORY);
    char made[MAX_PATH + 1] = "";
    if (IsRelativePath(typed.c_str()) != 0) {
        std::strncpy(made, typed.c_str(), MAX_PATH);
    } else if (MakeRelativePath(made, (ProjectFolder() + '\\').c_str(), typed.c_str()) == 0) {
        CheckDlgButton(Handle, IDX_APP_RELATIVE, BST_UNCHECKED);
        ShowMessageBox(Handle, "Path must begin with the same prefix", "Make Relative Path Failed",
                       MB_OK | MB_ICONERROR);
        return;
    } else {
        Attr.workingDirectory = std::make_unique<TVantikString>(typed.c_str());
    }
    Attr.relativeWorkingDirectory = TVantikString(made);
    Attr.relativeToProject = 1;
    ::SetWindowTextA(edit, made);
    EnableWindow(edit, FALSE);
}

void TDynAttrApplicationDialog::CmBrowseDirectory()
{
    TVantikString folder(MAX_PATH + 1);
    if (BrowseForFolder(folder, TVantikString("Working Directory Selection")) == 0)
        return;
    Attr.relativeToProject = 0;
    Attr.relativeWorkingDirectory = TVantikString("");
    CheckDlgButton(Handle, IDX_APP_RELATIVE, BST_UNCHECKED);
    const HWND edit = GetDlgItem(IDE_APP_WORKING_DIRECTORY);
    EnableWindow(edit, TRUE);
    ::SetWindowTextA(edit, folder.GetText());
    Attr.workingDirectory = std::make_unique<TVantikString>(folder.GetText());
}

void TDynAttrApplicationDialog::CmBrowseCommand()
{
    const daskel::TFile program(EditText(IDE_APP_COMMAND_LINE).c_str());
    TVantikString file(MAX_PATH + 1);
    if (program.Exists() != 0)
        file.Assign(program.GetFileName(), 0);
    TVantikString folder(program.DirExists() != 0 ? program.GetDir() : ProjectFolder().c_str());
    int filterIndex = 0;
    const char* defaultExtension = "EXT";
    for (const TAppFilterChoice& choice : AppFilters)
        if (std::strcmp(program.GetExt(), choice.Extension) == 0) {
            filterIndex = choice.Index;
            defaultExtension = choice.Default;
        }
    TVantikString filter("All Execs (*.EXE)@*.EXE@All Batch Files (*.BAT)@*.BAT@All PIF Files "
                         "(*.PIF)@*.PIF@All Files (*.*)@*.*@@");
    for (char* c = filter.GetText(); *c != '\0'; ++c)
        if (*c == '@')
            *c = '\0';
    if (ShowOpenFileDialog(file, filter, filterIndex,
                           TVantikString("Application Manager Executable File Selection"),
                           TVantikString(defaultExtension), folder, Handle, true, false)
        == 0)
        return;
    const daskel::TFile chosen(file.GetText());
    SetDlgItemTextA(Handle, IDE_APP_COMMAND_LINE, chosen.GetFileName());
}

void TDynAttrApplicationDialog::CmPickAppendTag()
{
    TIndexBitSet types(AppPickerTypeCount);
    types.Set(vtString);
    auto copy = std::make_unique<TQuelan200Tag>();
    if (Attr.appendTag)
        copy->Assign(Attr.appendTag.get());
    TTagDialog picker(this, copy.get(), &types, 1, 0, 0, 1, 0);
    if (picker.Execute() != IDOK)
        return;
    if (!Attr.appendTag)
        Attr.appendTag = std::make_unique<TQuelan200Tag>();
    Attr.appendTag->Assign(copy.get());
    char name[TTag::NameBufferSize] = "";
    Attr.appendTag->GetName(name, nullptr);
    SetDlgItemTextA(Handle, IDE_APP_APPEND_TAG, name);
}

void TDynAttrApplicationDialog::CmClearAppendTag()
{
    Attr.appendTag = std::make_unique<TQuelan200Tag>();
    SetDlgItemTextA(Handle, IDE_APP_APPEND_TAG, "");
}

void TDynAttrApplicationDialog::CmLaunchOption(UINT id)
{
    SelectRadio(int(id), IDR_APP_MULTIPLE, IDR_APP_SINGLE);
    NotifyChanged();
}

void TDynAttrApplicationDialog::CmShowOption(UINT id)
{
    SelectRadio(int(id), IDR_APP_NORMAL, IDR_APP_MAXIMIZED);
    NotifyChanged();
}

bool TDynAttrApplicationDialog::CanClose()
{
    const std::string commandLine = EditText(IDE_APP_COMMAND_LINE).substr(0, PathLength);
    const std::string appendTag = EditText(IDE_APP_APPEND_TAG).substr(0, TagNameLength + 1);
    const HWND commandEdit = GetDlgItem(IDE_APP_COMMAND_LINE);
    if (AppIsBlank(commandLine) && AppIsBlank(appendTag)) {
        CXBalloonMsg::Show(LaunchCaption,
                           "'Command Line' or 'Append Tolvin String' must be configured.",
                           commandEdit, Handle, owl::TModule::Program(), TTI_ERROR);
        FocusControl(IDB_APP_BROWSE_COMMAND);
        return false;
    }
    if (!AppIsBlank(commandLine) && !AppIsBlank(appendTag) && commandLine.back() != ' '
        && ShowMessageBox(Handle,
                          "Append Tolvin String used as a Command Line Parameter\nmay require a "
                          "space at the end of the Command Line String.\n\nContinue closing "
                          "dialog?",
                          LaunchCaption, MB_YESNO | MB_ICONWARNING)
            == IDNO) {
        ::SetFocus(commandEdit);
        return false;
    }
    Attr.commandLine = std::make_unique<TVantikString>(commandLine.c_str());
    std::string directory = EditText(IDE_APP_WORKING_DIRECTORY).substr(0, PathLength);
    if (Attr.relativeToProject != 0) {
        Attr.relativeWorkingDirectory = TVantikString(directory.c_str());
        char full[MAX_PATH + 1] = "";
        CombinePath(full, ProjectFolder().c_str(), directory.c_str());
        directory = full;
    }
    Attr.workingDirectory = std::make_unique<TVantikString>(directory.c_str());
    if (IsDlgButtonChecked(Handle, IDR_APP_MULTIPLE) == BST_CHECKED)
        Attr.launchOption = 0;
    else if (IsDlgButtonChecked(Handle, IDR_APP_SINGLE) == BST_CHECKED)
        Attr.launchOption = 1;
    if (IsDlgButtonChecked(Handle, IDR_APP_NORMAL) == BST_CHECKED)
        Attr.showCommand = SW_SHOW;
    else if (IsDlgButtonChecked(Handle, IDR_APP_MINIMIZED) == BST_CHECKED)
        Attr.showCommand = SW_SHOWMINIMIZED;
    else if (IsDlgButtonChecked(Handle, IDR_APP_MAXIMIZED) == BST_CHECKED)
        Attr.showCommand = SW_SHOWMAXIMIZED;
    return true;
}
