/*
 * Moves one recipe file's settings between the attribute and the dialog's controls. Fill shows the
 * settings, UpdateControls enables what the checked radio uses, and the OK steps write the
 * controls back. Those steps depend on each other: StoreRelativeFlag comes before StoreDirectory
 * and Check, which read the flag, and StoreFile comes last because it builds the path object from
 * the folder text the others leave. The radios are read from the dialog each time, so the name
 * source in the settings stays as it was until StoreSource.
 */
#include "dialogs/recipes/RecipeFileFields.h"

#include "dialogs/tags/TagDialog.h"
#include "dynattr/RecipeFile.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "tags/Quelan200Tag.h"
#include "ui/FolderDialog.h"
#include "ui/MMIDialog.h"
#include "ui/ProjectRelativePath.h"

#include <windows.h>

#include <cstring>

namespace {

// The value types of the tags the picker offers: all of them, String alone
// allowed.
constexpr int RecipePickerTypeCount = 18;
// A folder given as a drive alone ("C:") is taken as the drive's root.
constexpr std::size_t DriveOnlyLength = 2;

// Empty text counts as blank, since the search then finds nothing either; a tab does not, because
// only spaces are skipped.
bool RecipeIsBlank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// A new string object replaces the old one, so a pointer taken earlier from the setting's text
// does not survive this call.
void SetRecipeText(std::unique_ptr<TVantikString>& text, const std::string& value)
{
    text = std::make_unique<TVantikString>(value.c_str());
}

} // namespace

std::string RecipeProjectFolder()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr ? project->GetFolder() : "";
}

// The balloon and the focus take separate ids because the control at fault may be disabled and
// then cannot take the focus.
void ShowRecipeRefusal(TMMIDialog& dialog, const char* caption, const char* text, int controlId,
                       int focusId)
{
    CXBalloonMsg::Show(caption, text, dialog.GetDlgItem(controlId), dialog.GetHandle(),
                       owl::TModule::Program(), TTI_ERROR);
    dialog.FocusControl(focusId);
}

// The settings are copied, but their members are references and a buffer pointer, so every write
// through the copy reaches the attribute. The attribute and the dialog must outlive this object.
TRecipeFileFields::TRecipeFileFields(TMMIDialog& dialog, const TRecipeFileSettings& settings,
                                     const TRecipeFileIds& ids, const TRecipeFileTexts& texts)
    : Dialog(dialog), Settings(settings), Ids(ids), Texts(texts)
{}

// The path comes from the file object, not from the Directory text; the two can differ between
// StoreDirectory and StoreFile.
const char* TRecipeFileFields::StoredFolder() const
{
    return Settings.File ? Settings.File->GetPath() : "";
}

void TRecipeFileFields::Fill()
{
    const HWND handle = Dialog.GetHandle();
    // EM_LIMITTEXT holds back typing only; text set by the program may be longer, which is why
    // EditText cuts to a limit of its own.
    SendDlgItemMessageA(handle, Ids.Directory, EM_LIMITTEXT, DirectoryEditLength, 0);
    SendDlgItemMessageA(handle, Ids.FixedName, EM_LIMITTEXT, FixedNameLength, 0);
    SendDlgItemMessageA(handle, Ids.Extension, EM_LIMITTEXT, ExtensionLength, 0);
    SendDlgItemMessageA(handle, Ids.Tag, EM_LIMITTEXT, TagNameLength, 0);
    const int radio = Settings.NameSource == rnsFixed ? Ids.Fixed
        : Settings.NameSource == rnsPrompt            ? Ids.Prompt
                                                      : Ids.Strategy;
    // The call clears the buttons whose ids run from Fixed to Strategy, so the template must
    // number Prompt between them for the three to exclude each other.
    CheckRadioButton(handle, Ids.Fixed, Ids.Strategy, radio);
    SetDlgItemTextA(handle, Ids.FixedName, RecipeText(Settings.FixedName.get()));
    SetDlgItemTextA(handle, Ids.Extension, RecipeText(Settings.Extension.get()));
    const bool relative = Settings.RelativeToProject != 0;
    CheckDlgButton(handle, Ids.Relative, relative ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(handle, Ids.Directory, relative ? Settings.RelativeDirectory : StoredFolder());
    EnableWindow(Dialog.GetDlgItem(Ids.Directory), relative ? FALSE : TRUE);
    // Starts empty, so that a file without a tag shows an empty edit.
    char name[TTag::NameBufferSize] = "";
    if (Settings.NameTag)
        Settings.NameTag->GetName(name, nullptr);
    SetDlgItemTextA(handle, Ids.Tag, name);
}

bool TRecipeFileFields::IsFixed() const
{
    return IsDlgButtonChecked(Dialog.GetHandle(), Ids.Fixed) == BST_CHECKED;
}

bool TRecipeFileFields::IsPrompt() const
{
    return IsDlgButtonChecked(Dialog.GetHandle(), Ids.Prompt) == BST_CHECKED;
}

// Defined as what remains, so a dialog with no radio checked counts as strategy too.
bool TRecipeFileFields::IsStrategy() const { return !IsFixed() && !IsPrompt(); }

// With Fixed the name and the extension are enabled, with Prompt the extension alone, with the
// strategy the tag controls alone. It must run again after a radio changes, as nothing here calls
// it.
void TRecipeFileFields::UpdateControls()
{
    const bool fixed = IsFixed();
    const bool prompt = !fixed && IsPrompt();
    EnableFixedName(fixed ? SW_SHOW : SW_HIDE);
    EnableExtension(fixed || prompt ? SW_SHOW : SW_HIDE);
    EnableStringTag(fixed || prompt ? SW_HIDE : SW_SHOW);
}

void TRecipeFileFields::EnableFixedName(int showState)
{
    for (const int id : {Ids.FixedNameLabel, Ids.FixedName})
        EnableWindow(Dialog.GetDlgItem(id), showState == SW_SHOW);
}

void TRecipeFileFields::EnableExtension(int showState)
{
    for (const int id : {Ids.ExtensionLabel, Ids.Extension})
        EnableWindow(Dialog.GetDlgItem(id), showState == SW_SHOW);
}

void TRecipeFileFields::EnableStringTag(int showState)
{
    for (const int id : {Ids.TagLabel, Ids.Tag, Ids.TagButton})
        EnableWindow(Dialog.GetDlgItem(id), showState == SW_SHOW);
}

// The edit is enabled exactly while the folder is absolute: a relative text is never typed, only
// derived here or shown from the settings. The flag itself is not written; StoreRelativeFlag does
// that.
void TRecipeFileFields::MakeRelative()
{
    const HWND handle = Dialog.GetHandle();
    const HWND edit = Dialog.GetDlgItem(Ids.Directory);
    const std::string folder = RecipeProjectFolder();
    if (IsDlgButtonChecked(handle, Ids.Relative) != BST_CHECKED) {
        // Unticked with a relative text kept, the full path is rebuilt: project folder "C:\Plant"
        // and text "Recipes" show "C:\Plant\Recipes". Without such a text the stored folder shows.
        if (Settings.RelativeDirectory[0] != '\0'
            && IsRelativePath(Settings.RelativeDirectory) != 0) {
            char full[MAX_PATH + 1] = "";
            CombinePath(full, folder.c_str(), Settings.RelativeDirectory);
            ::SetWindowTextA(edit, full);
        } else {
            ::SetWindowTextA(edit, StoredFolder());
        }
        EnableWindow(edit, TRUE);
        return;
    }
    // A relative text still held from before wins over a new derivation, so unticking and ticking
    // again brings back the same text.
    if (Settings.RelativeDirectory[0] != '\0') {
        ::SetWindowTextA(edit, Settings.RelativeDirectory);
        EnableWindow(edit, FALSE);
        return;
    }
    std::string relative;
    if (!MakeProjectRelativePath(handle, folder, StoredFolder(), relative)) {
        // The edit was not touched yet, so clearing the box is enough to undo the click.
        CheckDlgButton(handle, Ids.Relative, BST_UNCHECKED);
        return;
    }
    ::SetWindowTextA(edit, relative.c_str());
    EnableWindow(edit, FALSE);
}

void TRecipeFileFields::ClearRelative()
{
    CheckDlgButton(Dialog.GetHandle(), Ids.Relative, BST_UNCHECKED);
    Settings.RelativeToProject = 0;
    // The text must be emptied before MakeRelative runs, or its unticked branch would show the
    // combined path instead of the stored folder.
    Settings.RelativeDirectory[0] = '\0';
    MakeRelative();
    EnableWindow(Dialog.GetDlgItem(Ids.Directory), TRUE);
}

bool TRecipeFileFields::Browse()
{
    // Done before the browser opens, so the relative option stays cleared even when no folder is
    // chosen.
    ClearRelative();
    TVantikString folder(MAX_PATH + 1);
    if (BrowseForFolder(folder, TVantikString(Texts.BrowseTitle)) == 0)
        return false;
    std::string path = RecipeText(&folder);
    // "C:" has two characters and becomes "C:\"; without the backslash Windows would take it as
    // the current folder of that drive.
    if (path.size() == DriveOnlyLength)
        path += '\\';
    SetRecipeText(Settings.Directory, path);
    SetDlgItemTextA(Dialog.GetHandle(), Ids.Directory, path.c_str());
    if (!Settings.File)
        Settings.File = std::make_unique<daskel::TFile>();
    // Directory text and path object are set together here, so a later MakeRelative starts from
    // the chosen folder without waiting for OK.
    Settings.File->SetPath(path.c_str());
    return true;
}

// Shows the Directory text, where ClearRelative shows the file object's path.
void TRecipeFileFields::ShowFolderText()
{
    SetDlgItemTextA(Dialog.GetHandle(), Ids.Directory, RecipeText(Settings.Directory.get()));
    EnableWindow(Dialog.GetDlgItem(Ids.Directory), TRUE);
}

bool TRecipeFileFields::PickTag()
{
    TIndexBitSet types(RecipePickerTypeCount);
    types.Set(vtString);
    // The picker works on a copy, so a cancelled pick leaves the tag as it was, and leaves none
    // where there was none.
    auto copy = std::make_unique<TQuelan200Tag>();
    if (Settings.NameTag)
        copy->Assign(Settings.NameTag.get());
    TTagDialog picker(&Dialog, copy.get(), &types, 1, 0, 0, 1, 0);
    if (picker.Execute() != IDOK)
        return false;
    if (!Settings.NameTag)
        Settings.NameTag = std::make_unique<TQuelan200Tag>();
    // Assigning into the existing tag keeps the object itself, so pointers to it stay good.
    Settings.NameTag->Assign(copy.get());
    char name[TTag::NameBufferSize] = "";
    Settings.NameTag->GetName(name, nullptr);
    SetDlgItemTextA(Dialog.GetHandle(), Ids.Tag, name);
    return true;
}

// A limit of 0 means no cut. With a limit of 260, a folder of 261 characters loses its last one.
std::string TRecipeFileFields::EditText(int id, int limit) const
{
    const HWND edit = Dialog.GetDlgItem(id);
    // The extra character makes room for the terminating NUL that GetWindowTextA writes; the
    // resize after it drops that again.
    std::string text(std::size_t(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(std::size_t(::GetWindowTextA(edit, text.data(), int(text.size()))));
    if (limit > 0 && text.size() > std::size_t(limit))
        text.resize(std::size_t(limit));
    return text;
}

void TRecipeFileFields::RefuseText(const char* caption, const char* text, int editId,
                                   int length) const
{
    ShowRecipeRefusal(Dialog, caption, text, editId, editId);
    // A length beyond the end of the text selects up to the end, so the edit's full limit can be
    // passed whatever was typed.
    SendDlgItemMessageA(Dialog.GetHandle(), editId, EM_SETSEL, 0, length);
}

void TRecipeFileFields::StoreRelativeFlag()
{
    Settings.RelativeToProject =
        IsDlgButtonChecked(Dialog.GetHandle(), Ids.Relative) == BST_CHECKED ? 1 : 0;
}

// Needs the flag from StoreRelativeFlag. The typed text is stored first and is final for an
// absolute folder; for a relative one it moves to RelativeDirectory and the combined path replaces
// it.
void TRecipeFileFields::StoreDirectory()
{
    const std::string text = EditText(Ids.Directory, 0);
    SetRecipeText(Settings.Directory, text);
    if (Settings.RelativeToProject == 0)
        return;
    std::strncpy(Settings.RelativeDirectory, text.c_str(), RelativeDirectorySize - 1);
    // strncpy writes no NUL when the text fills the space, so the last place is set by hand.
    Settings.RelativeDirectory[RelativeDirectorySize - 1] = '\0';
    char full[MAX_PATH + 1] = "";
    CombinePath(full, RecipeProjectFolder().c_str(), text.c_str());
    SetRecipeText(Settings.Directory, full);
}

// A relative folder keeps the full path StoreDirectory combined: the
// edit's text is only the part below the project folder.
bool TRecipeFileFields::Check(const char* caption)
{
    // Fixed and Prompt both pass here, as each needs a folder and an extension. What passes is
    // stored at once, so a name refused further down leaves the new folder and extension in the
    // settings.
    if (!IsStrategy()) {
        const std::string directory = EditText(Ids.Directory, DirectoryLength);
        if (RecipeIsBlank(directory)) {
            // The focus goes to the browse button, because the edit is disabled while the folder
            // is relative.
            ShowRecipeRefusal(Dialog, caption, Texts.DirectoryBlank, Ids.Directory, Ids.Browse);
            return false;
        }
        if (Settings.RelativeToProject == 0)
            SetRecipeText(Settings.Directory, directory);
        const std::string extension = EditText(Ids.Extension, ExtensionLength);
        // The first match decides the text shown: spaces alone are reported as blank, "a.b" for
        // its period, and only then are the characters tested.
        const char* refusal = RecipeIsBlank(extension)     ? Texts.ExtensionBlank
            : extension.find('.') != std::string::npos     ? Texts.ExtensionPeriod
            : IsValidFileNameChars(extension.c_str()) == 0 ? Texts.ExtensionInvalid
                                                           : nullptr;
        if (refusal != nullptr) {
            RefuseText(caption, refusal, Ids.Extension, ExtensionLength);
            return false;
        }
        SetRecipeText(Settings.Extension, extension);
    }
    if (IsFixed()) {
        const std::string name = EditText(Ids.FixedName, FixedNameLength);
        const char* refusal = RecipeIsBlank(name)     ? Texts.NameBlank
            : IsValidFileNameChars(name.c_str()) == 0 ? Texts.NameInvalid
                                                      : nullptr;
        if (refusal != nullptr) {
            RefuseText(caption, refusal, Ids.FixedName, FixedNameLength);
            return false;
        }
        SetRecipeText(Settings.FixedName, name);
    }
    // A tag object alone is not enough; it must also be configured.
    if (IsStrategy() && !(Settings.NameTag && Settings.NameTag->IsConfigured())) {
        ShowRecipeRefusal(Dialog, caption, Texts.TagMissing, Ids.TagButton, Ids.TagButton);
        return false;
    }
    return true;
}

// A source that Fill showed as strategy because it was neither fixed nor prompt is written back as
// rnsTolvinString.
void TRecipeFileFields::StoreSource()
{
    Settings.NameSource = IsPrompt() ? rnsPrompt : IsFixed() ? rnsFixed : rnsTolvinString;
}

// Reads the Directory text, so it belongs after StoreDirectory and Check, when that text is the
// full path also for a relative folder.
void TRecipeFileFields::StoreFile()
{
    if (!Settings.File)
        Settings.File = std::make_unique<daskel::TFile>();
    Settings.File->SetPath(RecipeText(Settings.Directory.get()));
}
