#pragma once
// TImportWindowControllerDlg: before an exported window is imported, the
// control engines its tags name are shown beside the project's own, and the
// user chooses for each imported engine the project engine that replaces
// it. OK writes the choice into the caller's entries, every entry then
// naming an existing project engine; Cancel leaves them alone and the
// caller abandons the import.

#include "foundation/text/VantikString.h"
#include "owl/ListViewCtrl.h"
#include "ui/MMIDialog.h"

#include <vector>

// One control engine of an imported window: its id and name as the
// imported tags hold them, and the project engine's id that replaces it.
struct EngineMapEntry {
    int EngineId = -1;
    // Empty when the imported tag held none.
    TVantikString EngineName;
    int NewEngineId = -1;
};
// The import's entries, ordered by engine id, one per id.
using EngineMapEntries = std::vector<EngineMapEntry>;

class TImportWindowControllerDlg : public TMMIDialog {
  public:
    static constexpr int HelpContext = 91005;

    // The entries stay the caller's.
    TImportWindowControllerDlg(owl::TWindow* parent, EngineMapEntries& entries);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TImportWindowControllerDlg"; }
    // Every imported engine must have a project engine; then the entries
    // take the choice.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void ApplyMapping();

    LRESULT ImportedEngineChanged(NMHDR& header);
    LRESULT CurrentEngineChanged(NMHDR& header);

    EngineMapEntries& Entries;
    owl::TListViewCtrl Imported;
    owl::TListViewCtrl Current;
    // An imported engine has been selected once.
    bool Selected = false;
    // The warning shown since the last change in the imported list.
    bool Warned = false;

    DECLARE_RESPONSE_TABLE(TImportWindowControllerDlg);
};
