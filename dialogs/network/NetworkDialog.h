#pragma once
// TNetworkDialog: the Windows network as a tree, from which the user picks
// a computer. Under the root "Network" stand the domains and workgroups;
// a computer is listed when its domain or workgroup is first expanded. OK
// gives the path of the chosen item: a computer's remote name ("\\NAME"),
// or for a domain or the root their path under "\Network". A network
// without any domain or workgroup holds no computer: the dialog says so
// and offers only Cancel.

#include "owl/TreeViewCtrl.h"
#include "ui/MMIDialog.h"

#include <string>

class TVantikString;

class TNetworkDialog : public TMMIDialog {
  public:
    // result receives the chosen path on OK. Its caption is "Choose
    // Logging Computer" until the caller sets another.
    TNetworkDialog(owl::TWindow* parent, TVantikString* result);

    // The chosen item's path into the result; the empty text when none is
    // selected.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TNetworkDialog"; }

  protected:
    // The base's set-up, then the root and the domains and workgroups.
    void SetupWindow() override;

  private:
    void FillGroups();
    // Lists the computers of a domain or workgroup expanded the first time.
    LRESULT OnItemExpanding(NMHDR& header);
    void FillComputers(HTREEITEM group);
    // From the item up to the first computer or the root: a computer
    // gives its remote name, every other item "\" and its text.
    std::string GetItemPath(HTREEITEM item) const;

    TVantikString* Result;
    owl::TTreeViewCtrl Tree;

    DECLARE_RESPONSE_TABLE(TNetworkDialog);
};
