#pragma once
// The configurator's project: the project with what only the editor needs,
// writing the project file, the windows the user deleted since the last save
// and the problems met while saving.

#include "project/MMIProject.h"
#include "resources/TypeIds.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace daskel {
class TFile;
}
namespace owl {
class opstream;
}

class TConProject : public TMMIProject {
  public:
    // Starts the item-address builder's caches afresh.
    TConProject();
    // Closes Symbol Factory and deletes the windows deleted since the last
    // save.
    ~TConProject() override;

    int IsA() const override { return TypeId::TConProject; }
    const char* NameOf() const override { return "TConProject"; }

    // Writes the project file: -1 when written, 0 when the stream reported
    // an error (the file on disk is then as it was and Modified stays set).
    int WriteProjectFile();

    // A window's settings in the project INI file: loading takes the
    // configurator's section; saving writes it and the runtime's; removing
    // removes both.
    void LoadWindowSettings(TWindowProperties* properties) override;
    void SaveWindowSettings(TWindowProperties* properties) override;
    void RemoveWindowSettings(TWindowProperties* properties) override;

    // Draw windows the user deleted since the last save; a save removes
    // their files and then deletes them.
    std::unique_ptr<TDrawings> DeletedWindows;
    // Set by changes that alter controller item addresses; cleared at the
    // end of a save.
    unsigned char ScannerTagsNeedRegeneration = 0;
    // Stops a running regeneration of the I/O scanner tags.
    unsigned char StopScannerRegeneration = 0;
    // 1 while a save runs.
    unsigned char Saving = 0;
    // Problems met while saving, for "SaveErrorLog.txt".
    std::vector<std::string> SaveErrors;
    // While set, failures of I/O scanner tag generation are collected.
    unsigned char CollectScannerErrors = 0;
    std::set<std::string> ScannerErrors;

  private:
    void WriteFields(owl::opstream& os, const daskel::TFile& path) const;
    void WriteWindowRecords(owl::opstream& os, const daskel::TFile& path) const;
};
