#pragma once
// TLaunchFields: the controls of a Launch Application attribute inside a
// dialog that edits one: the command line and its program browser, the
// working directory (absolute, or kept relative to the project folder) with
// its folder browser, the string tag whose value is appended to the command
// line, and the launch and show options. The attribute editor and the
// application manager dialog lay these controls out under ids of their own
// and share this one behaviour.
//
// The relative box, the folder browser and the append tag buttons change
// the attribute at once (the opener's copy, dropped on Cancel); the Store
// operations write the rest at OK.

#include <initializer_list>
#include <string>

namespace daskel {
class TFile;
}
class TDynAttrApplication;
class TMMIDialog;

// The ids under which a dialog's template holds the controls.
struct TLaunchControlIds {
    int CommandLine;
    int BrowseCommand;
    int WorkingDirectory;
    int Relative;
    int AppendTag;
    int Multiple;
    int Single;
    int Normal;
    int Minimized;
    int Maximized;
};

// How the program browser opens and what it writes back.
struct TLaunchBrowseRules {
    // The first filter selected always, else the filter of the command
    // line's extension (none for another extension).
    bool FirstFilter;
    bool MustExist;
    // The chosen file's full path, else its name alone.
    bool FullPath;
};

class TLaunchFields {
  public:
    // What the edits hold, in characters.
    static constexpr int PathLength = 260;
    static constexpr int TagNameLength = 127;

    // The project path's folder is the project folder. All three stay the
    // caller's.
    TLaunchFields(TMMIDialog& dialog, TDynAttrApplication& attr, const daskel::TFile& projectPath,
                  const TLaunchControlIds& ids);

    // Limits the edits and shows the attribute. A stored option no radio
    // stands for selects none, and StoreOptions keeps it.
    void Fill();
    // The relative box is offered only while the directory edit holds text,
    // and is cleared when it is empty; the attribute is left alone.
    void UpdateRelativeCheckBox();
    // The relative box clicked.
    void MakeRelative();
    void BrowseDirectory();
    void BrowseCommand(const TLaunchBrowseRules& rules);
    void PickAppendTag();
    void ClearAppendTag();
    // Selects the radio and clears the others of its group.
    void SelectLaunchOption(int id);
    void SelectShowOption(int id);

    // Refuses a command line and append tag both blank (a balloon titled
    // caption), and asks when the tag's value would follow the command line
    // without a blank; otherwise stores the command line.
    bool StoreCommandLine(const char* caption);
    // The directory edit, as the relative directory too when the flag is
    // set (the absolute one then combined with the project folder).
    void StoreWorkingDirectory();
    // The options of the checked radios; none checked keeps a value.
    void StoreOptions();

  private:
    std::string ProjectFolder() const;
    std::string EditText(int id) const;
    void SelectRadio(int id, std::initializer_list<int> group);

    TMMIDialog& Dialog;
    TDynAttrApplication& Attr;
    const daskel::TFile& ProjectPath;
    TLaunchControlIds Ids;
};
