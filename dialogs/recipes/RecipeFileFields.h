#pragma once
// TRecipeFileFields: the controls of one recipe file inside the download
// and upload recipe dialogs: its folder (absolute, or kept relative to the
// project folder) with the folder browser, and where its name comes from: a
// fixed name with an extension, a name the operator types, or a name read
// from a string tag of the strategy. The download dialog has one file, the
// upload dialog two (the format file and the destination file), each with
// ids and refusal texts of its own.
//
// The relative box, the folder browser and the tag picker change the
// attribute at once (the opener's copy, dropped on Cancel); the Store and
// Check operations write the rest at OK, in the order the dialog gives.

#include <memory>
#include <string>

namespace daskel {
class TFile;
}
class TMMIDialog;
class TQuelan200Tag;
class TVantikString;

// The attribute's settings of one file.
struct TRecipeFileSettings {
    int& NameSource;
    std::unique_ptr<TVantikString>& Directory;
    std::unique_ptr<TVantikString>& FixedName;
    std::unique_ptr<TVantikString>& Extension;
    std::unique_ptr<TQuelan200Tag>& NameTag;
    int& RelativeToProject;
    // RelativeDirectorySize characters.
    char* RelativeDirectory;
    std::unique_ptr<daskel::TFile>& File;
};

// The ids under which a dialog's template holds the file's controls.
struct TRecipeFileIds {
    int Directory;
    int Browse;
    int Relative;
    int Fixed;
    int Prompt;
    int Strategy;
    int FixedNameLabel;
    int FixedName;
    int ExtensionLabel;
    int Extension;
    int TagLabel;
    int Tag;
    int TagButton;
};

// The file's refusals, and the title of its folder browser.
struct TRecipeFileTexts {
    const char* BrowseTitle;
    const char* DirectoryBlank;
    const char* ExtensionBlank;
    const char* ExtensionPeriod;
    const char* ExtensionInvalid;
    const char* NameBlank;
    const char* NameInvalid;
    const char* TagMissing;
};

class TRecipeFileFields {
  public:
    // What the edits hold, in characters; a folder is read to
    // DirectoryLength, though its edit takes one more.
    static constexpr int DirectoryEditLength = 261;
    static constexpr int DirectoryLength = 260;
    static constexpr int FixedNameLength = 260;
    static constexpr int ExtensionLength = 3;
    static constexpr int TagNameLength = 128;

    // The dialog stays the caller's; the settings are the attribute's.
    TRecipeFileFields(TMMIDialog& dialog, const TRecipeFileSettings& settings,
                      const TRecipeFileIds& ids, const TRecipeFileTexts& texts);

    // Limits the edits and shows the settings: the radio of the source (any
    // source but Fixed and Prompt as From strategy), the relative folder in
    // a disabled edit or the resolved folder, the name, the extension and
    // the tag's name.
    void Fill();
    // The fixed name and the extension offered by the checked source, the
    // tag by From strategy; the folder always. showState 5 (SW_SHOW)
    // enables, anything else disables.
    void UpdateControls();
    void EnableFixedName(int showState);
    void EnableExtension(int showState);
    void EnableStringTag(int showState);

    // The relative box clicked. Ticked, the stored folder (not the edit's
    // text) becomes relative to the project folder, or the box clears again
    // with "Path must begin with the same prefix"; cleared, the edit shows
    // the folder the relative text names, else the stored one.
    void MakeRelative();
    // Clears the relative box and text and shows the stored folder.
    void ClearRelative();
    // Clears the relative option, then the folder browser; a chosen folder
    // (a drive given its backslash) becomes the stored folder and shows.
    // True when one was chosen.
    bool Browse();
    // The edit shows the folder text as stored and is enabled.
    void ShowFolderText();
    // The string-tag picker on a copy of the tag (String alone allowed); on
    // OK the tag takes the copy's binding and its name shows. True on OK.
    bool PickTag();

    // OK's steps, each in the dialog's order:
    // the relative flag from the box;
    void StoreRelativeFlag();
    // the folder from the edit, combined with the project folder when kept
    // relative (the edit's text then the relative folder);
    void StoreDirectory();
    // without From strategy, the folder and the extension checked, and with
    // Fixed name the name; with From strategy, a bound tag. A refusal is a
    // balloon titled caption at the control, the focus moved, false;
    bool Check(const char* caption);
    // the source from the radios;
    void StoreSource();
    // the path object from the folder.
    void StoreFile();

    bool IsFixed() const;
    bool IsPrompt() const;
    bool IsStrategy() const;

  private:
    std::string EditText(int id, int limit) const;
    // At an edit, which takes the focus with its first length characters
    // selected.
    void RefuseText(const char* caption, const char* text, int editId, int length) const;
    // The path of the stored folder object, "" without one.
    const char* StoredFolder() const;

    TMMIDialog& Dialog;
    TRecipeFileSettings Settings;
    TRecipeFileIds Ids;
    TRecipeFileTexts Texts;
};

// The folder of the open project's file, without a trailing backslash; ""
// without a project.
std::string RecipeProjectFolder();

// A refusal of the recipe dialogs' OK: an error balloon titled caption at
// the control, and the focus moved to the other.
void ShowRecipeRefusal(TMMIDialog& dialog, const char* caption, const char* text, int controlId,
                       int focusId);
