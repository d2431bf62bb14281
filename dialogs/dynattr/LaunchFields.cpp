/*
 * Moves a launch attribute into a dialog's controls and back again. Fill shows the attribute
 * first; the Store methods later read the controls into it. In between, the directory and tag
 * buttons write straight to the attribute, while the program browser and the radios touch only the
 * controls. The attribute's relativeToProject flag links the two phases: MakeRelative and
 * BrowseDirectory set or clear it, and StoreWorkingDirectory relies on it to know how to read the
 * directory edit.
 */
#include "dialogs/dynattr/LaunchFields.h"

#include "dialogs/tags/TagDialog.h"
#include "dynattr/DynAttrApplication.h"
#include "foundation/system/File.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/Value.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"
#include "ui/FolderDialog.h"
#include "ui/MMIDialog.h"
#include "ui/ProjectRelativePath.h"

#include <cstring>
#include <memory>

namespace {

// What the directory edit is read as when only its being empty matters.
constexpr int LaunchDirectoryProbe = 14;
// The value types of the tags the picker offers: all of them, String alone
// allowed.
constexpr int LaunchPickerTypeCount = 18;

// A missing string and one without text both read as "". The pointer belongs to the attribute's
// string, so use it before that string is replaced.
const char* LaunchTextOf(const std::unique_ptr<TVantikString>& text)
{
    return text && text->GetText() != nullptr ? text->GetText() : "";
}

// Only spaces count as blank: "" and "   " are blank, a tab is not.
bool LaunchIsBlank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The filter index and default extension of the program the command line
// names.
struct TLaunchFilterChoice {
    const char* Extension;
    int Index;
    const char* Default;
};

// BrowseCommand compares with strcmp, which heeds case, so each extension stands here in both
// spellings. A mixed one such as "Exe" matches no entry.
constexpr TLaunchFilterChoice LaunchFilters[] = {{"EXE", 1, "EXE"}, {"exe", 1, "EXE"},
                                                 {"BAT", 2, "BAT"}, {"bat", 2, "BAT"},
                                                 {"PIF", 3, "PIF"}, {"pif", 3, "PIF"}};

} // namespace

TLaunchFields::TLaunchFields(TMMIDialog& dialog, TDynAttrApplication& attr,
                             const daskel::TFile& projectPath, const TLaunchControlIds& ids)
    : Dialog(dialog), Attr(attr), ProjectPath(projectPath), Ids(ids)
{}

void TLaunchFields::Fill()
{
    const HWND handle = Dialog.GetHandle();
    // EM_LIMITTEXT bounds what the user types, not text set by the program, which is why the Store
    // methods cut the text again.
    for (const int id : {Ids.CommandLine, Ids.WorkingDirectory})
        SendDlgItemMessageA(handle, id, EM_LIMITTEXT, PathLength, 0);
    SendDlgItemMessageA(handle, Ids.AppendTag, EM_LIMITTEXT, TagNameLength, 0);
    SetDlgItemTextA(handle, Ids.CommandLine, LaunchTextOf(Attr.commandLine));
    const bool relative = Attr.relativeToProject != 0;
    // The flag decides which of the two stored directories is shown; StoreWorkingDirectory reads
    // the edit back by the same flag.
    SetDlgItemTextA(handle, Ids.WorkingDirectory,
                    relative ? Attr.relativeWorkingDirectory.GetText()
                             : LaunchTextOf(Attr.workingDirectory));
    CheckDlgButton(handle, Ids.Relative, relative ? BST_CHECKED : BST_UNCHECKED);
    if (Attr.launchOption == 0 || Attr.launchOption == 1)
        SelectLaunchOption(Attr.launchOption == 0 ? Ids.Multiple : Ids.Single);
    // Zero means that no radio stands for the stored command, and the group is then left
    // unselected.
    const int showRadio = Attr.showCommand == SW_SHOW ? Ids.Normal
        : Attr.showCommand == SW_SHOWMINIMIZED        ? Ids.Minimized
        : Attr.showCommand == SW_SHOWMAXIMIZED        ? Ids.Maximized
                                                      : 0;
    if (showRadio != 0)
        SelectShowOption(showRadio);
    char name[TTag::NameBufferSize] = "";
    if (Attr.appendTag)
        Attr.appendTag->GetName(name, nullptr);
    SetDlgItemTextA(handle, Ids.AppendTag, name);
}

std::string TLaunchFields::ProjectFolder() const { return ProjectPath.GetDir(); }

std::string TLaunchFields::EditText(int id) const
{
    // One extra character makes room for the NUL, and the count copied then trims the text: "RUN"
    // needs 4 characters, 3 are copied, and the string ends with length 3.
    const HWND edit = Dialog.GetDlgItem(id);
    std::string text(std::size_t(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(std::size_t(::GetWindowTextA(edit, text.data(), int(text.size()))));
    return text;
}

void TLaunchFields::SelectRadio(int id, std::initializer_list<int> group)
{
    // An id outside the group would clear every radio in it.
    for (const int radio : group)
        CheckDlgButton(Dialog.GetHandle(), radio, radio == id ? BST_CHECKED : BST_UNCHECKED);
}

void TLaunchFields::SelectLaunchOption(int id) { SelectRadio(id, {Ids.Multiple, Ids.Single}); }

void TLaunchFields::SelectShowOption(int id)
{
    SelectRadio(id, {Ids.Normal, Ids.Minimized, Ids.Maximized});
}

void TLaunchFields::UpdateRelativeCheckBox()
{
    // A longer directory is simply cut to 14 characters here, since only the first one is tested.
    char probe[LaunchDirectoryProbe + 1] = "";
    GetDlgItemTextA(Dialog.GetHandle(), Ids.WorkingDirectory, probe, sizeof probe);
    const bool empty = probe[0] == '\0';
    EnableWindow(Dialog.GetDlgItem(Ids.Relative), !empty);
    if (empty)
        CheckDlgButton(Dialog.GetHandle(), Ids.Relative, BST_UNCHECKED);
}

// Ticked, the folder in the edit is what becomes relative: a folder typed
// since the last browse or OK counts, and a text that is relative already
// stays as it is.
void TLaunchFields::MakeRelative()
{
    const HWND handle = Dialog.GetHandle();
    const HWND edit = Dialog.GetDlgItem(Ids.WorkingDirectory);
    // The box already shows its new state here, so unchecked means the user has just turned the
    // relative form off.
    if (IsDlgButtonChecked(handle, Ids.Relative) != BST_CHECKED) {
        const char* relative = Attr.relativeWorkingDirectory.GetText();
        // Going back to absolute rebuilds the path from the project folder: C:\PROJ and BIN give
        // C:\PROJ\BIN. Clearing the flag keeps StoreWorkingDirectory from combining that full path
        // once more. Without a usable relative path the stored absolute directory is shown
        // instead.
        if (Attr.relativeToProject != 0 && relative != nullptr && IsRelativePath(relative) != 0) {
            char full[MAX_PATH + 1] = "";
            CombinePath(full, ProjectFolder().c_str(), relative);
            ::SetWindowTextA(edit, full);
            Attr.relativeToProject = 0;
        } else {
            ::SetWindowTextA(edit, LaunchTextOf(Attr.workingDirectory));
        }
        EnableWindow(edit, TRUE);
        return;
    }
    const std::string typed = EditText(Ids.WorkingDirectory);
    std::string made;
    // Text that is already relative needs no conversion. The absolute directory is not updated in
    // this case; StoreWorkingDirectory derives it at OK.
    if (IsRelativePath(typed.c_str()) != 0) {
        made = typed.substr(0, MAX_PATH);
    } else if (!MakeProjectRelativePath(handle, ProjectFolder(), typed.c_str(), made)) {
        // When no relative path can be made, the tick is taken back and the attribute and the edit
        // stay as they were.
        CheckDlgButton(handle, Ids.Relative, BST_UNCHECKED);
        return;
    } else {
        // Keeps the absolute folder as typed, before the edit is overwritten with the relative
        // one.
        Attr.workingDirectory = std::make_unique<TVantikString>(typed.c_str());
    }
    Attr.relativeWorkingDirectory = TVantikString(made.c_str());
    Attr.relativeToProject = 1;
    ::SetWindowTextA(edit, made.c_str());
    // The edit is locked while it shows the relative form; unticking the box or browsing for a
    // folder unlocks it.
    EnableWindow(edit, FALSE);
}

void TLaunchFields::BrowseDirectory()
{
    TVantikString folder(MAX_PATH + 1);
    // Cancelling leaves both the attribute and the controls untouched.
    if (BrowseForFolder(folder, TVantikString("Working Directory Selection")) == 0)
        return;
    // The chosen folder replaces any relative one. With the flag still set, StoreWorkingDirectory
    // would take the new path for a relative one and combine it with the project folder.
    Attr.relativeToProject = 0;
    Attr.relativeWorkingDirectory = TVantikString("");
    CheckDlgButton(Dialog.GetHandle(), Ids.Relative, BST_UNCHECKED);
    const HWND edit = Dialog.GetDlgItem(Ids.WorkingDirectory);
    EnableWindow(edit, TRUE);
    ::SetWindowTextA(edit, folder.GetText());
    Attr.workingDirectory = std::make_unique<TVantikString>(folder.GetText());
}

void TLaunchFields::BrowseCommand(const TLaunchBrowseRules& rules)
{
    const daskel::TFile program(EditText(Ids.CommandLine).c_str());
    TVantikString file(MAX_PATH + 1);
    // The file name is offered only if the program exists; the starting folder is tested
    // separately, falling back to the project folder.
    if (program.Exists() != 0)
        file.Assign(program.GetFileName(), 0);
    TVantikString folder(program.DirExists() != 0 ? program.GetDir() : ProjectFolder().c_str());
    int filterIndex = 0;
    const char* defaultExtension = "EXT";
    // An extension of "bat" gives filter 2 and default "BAT"; "com" matches nothing and leaves 0
    // and "EXT".
    for (const TLaunchFilterChoice& choice : LaunchFilters)
        if (std::strcmp(program.GetExt(), choice.Extension) == 0) {
            filterIndex = choice.Index;
            defaultExtension = choice.Default;
        }
    TVantikString filter("All Execs (*.EXE)@*.EXE@All Batch Files (*.BAT)@*.BAT@All PIF Files "
                         "(*.PIF)@*.PIF@All Files (*.*)@*.*@@");
    // The file dialog wants its filter parts separated by NULs and closed by a double NUL, which a
    // C string literal passed as text cannot carry. The @ signs hold their places until here, and
    // the final @@ becomes the end mark. Do this last, as text functions would afterwards stop at
    // the first part.
    for (char* c = filter.GetText(); *c != '\0'; ++c)
        if (*c == '@')
            *c = '\0';
    if (ShowOpenFileDialog(file, filter, rules.FirstFilter ? 1 : filterIndex,
                           TVantikString("Application Manager Executable File Selection"),
                           TVantikString(defaultExtension), folder, Dialog.GetHandle(),
                           rules.MustExist)
        == 0)
        return;
    const daskel::TFile chosen(file.GetText());
    // Only the edit changes; the attribute gets the command line from StoreCommandLine.
    SetDlgItemTextA(Dialog.GetHandle(), Ids.CommandLine,
                    rules.FullPath ? file.GetText() : chosen.GetFileName());
}

void TLaunchFields::PickAppendTag()
{
    TIndexBitSet types(LaunchPickerTypeCount);
    // String is the only type set, so the other types are not offered.
    types.Set(vtString);
    // The picker works on a copy, so cancelling it leaves the attribute's tag alone, and an
    // attribute without a tag gets one only after OK.
    auto copy = std::make_unique<TQuelan200Tag>();
    if (Attr.appendTag)
        copy->Assign(Attr.appendTag.get());
    TTagDialog picker(&Dialog, copy.get(), &types, 1, 0, 0, 1, 0);
    if (picker.Execute() != IDOK)
        return;
    if (!Attr.appendTag)
        Attr.appendTag = std::make_unique<TQuelan200Tag>();
    Attr.appendTag->Assign(copy.get());
    char name[TTag::NameBufferSize] = "";
    Attr.appendTag->GetName(name, nullptr);
    SetDlgItemTextA(Dialog.GetHandle(), Ids.AppendTag, name);
}

void TLaunchFields::ClearAppendTag()
{
    // A fresh tag replaces the old one rather than a null pointer, so later code finds a tag
    // object here.
    Attr.appendTag = std::make_unique<TQuelan200Tag>();
    SetDlgItemTextA(Dialog.GetHandle(), Ids.AppendTag, "");
}

// Returns false when the dialog must stay open, in which case nothing has been stored. The append
// tag's text is only tested here; PickAppendTag and ClearAppendTag write the tag itself.
bool TLaunchFields::StoreCommandLine(const char* caption)
{
    const std::string commandLine = EditText(Ids.CommandLine).substr(0, PathLength);
    const std::string appendTag = EditText(Ids.AppendTag).substr(0, TagNameLength + 1);
    const HWND commandEdit = Dialog.GetDlgItem(Ids.CommandLine);
    if (LaunchIsBlank(commandLine) && LaunchIsBlank(appendTag)) {
        CXBalloonMsg::Show(caption, "'Command Line' or 'Append Tolvin String' must be configured.",
                           commandEdit, Dialog.GetHandle(), owl::TModule::Program(), TTI_ERROR);
        Dialog.FocusControl(Ids.BrowseCommand);
        return false;
    }
    // Without the space, command line "EDIT" and tag value "A.TXT" would run together as
    // "EDITA.TXT". The blank test must come first, because back() needs a non-empty string.
    // Answering Yes stores the line as typed, with no space added.
    if (!LaunchIsBlank(commandLine) && !LaunchIsBlank(appendTag) && commandLine.back() != ' '
        && ShowMessageBox(Dialog.GetHandle(),
                          "Append Tolvin String used as a Command Line Parameter\nmay require a "
                          "space at the end of the Command Line String.\n\nContinue closing "
                          "dialog?",
                          caption, MB_YESNO | MB_ICONWARNING)
            == IDNO) {
        ::SetFocus(commandEdit);
        return false;
    }
    Attr.commandLine = std::make_unique<TVantikString>(commandLine.c_str());
    return true;
}

void TLaunchFields::StoreWorkingDirectory()
{
    std::string directory = EditText(Ids.WorkingDirectory).substr(0, PathLength);
    // In relative form the edit's text is kept as it is and also expanded, so that both strings
    // name the same folder: BIN is stored beside C:\PROJ\BIN.
    if (Attr.relativeToProject != 0) {
        Attr.relativeWorkingDirectory = TVantikString(directory.c_str());
        char full[MAX_PATH + 1] = "";
        CombinePath(full, ProjectFolder().c_str(), directory.c_str());
        directory = full;
    }
    Attr.workingDirectory = std::make_unique<TVantikString>(directory.c_str());
}

void TLaunchFields::StoreOptions()
{
    const HWND handle = Dialog.GetHandle();
    // The values pair with the radios as in Fill, so a change to either mapping must be made in
    // both.
    if (IsDlgButtonChecked(handle, Ids.Multiple) == BST_CHECKED)
        Attr.launchOption = 0;
    else if (IsDlgButtonChecked(handle, Ids.Single) == BST_CHECKED)
        Attr.launchOption = 1;
    if (IsDlgButtonChecked(handle, Ids.Normal) == BST_CHECKED)
        Attr.showCommand = SW_SHOW;
    else if (IsDlgButtonChecked(handle, Ids.Minimized) == BST_CHECKED)
        Attr.showCommand = SW_SHOWMINIMIZED;
    else if (IsDlgButtonChecked(handle, Ids.Maximized) == BST_CHECKED)
        Attr.showCommand = SW_SHOWMAXIMIZED;
}
