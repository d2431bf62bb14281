#pragma once
// TNetworkDialog: the Windows network as a tree, from which the user picks
// a computer or, in location mode, a share or folder. Under the root
// "Network" stand the domains and workgroups; the computers of one are
// listed when it is first expanded, and in location mode a computer's disk
// shares and a share's or folder's subfolders likewise, one level per
// expansion. OK gives the path of the chosen item: a computer's remote
// name ("\\NAME"), a share or folder below it ("\\NAME\share\dir"), or for
// a domain or the root their path under "\Network". A network without any
// domain or workgroup holds no computer: the dialog says so and offers only
// Cancel.

#include "dialogs/network/NetworkPictures.h"
#include "owl/TreeViewCtrl.h"
#include "ui/MMIDialog.h"

#include <string>

class TVantikString;

class TNetworkDialog : public TMMIDialog {
  public:
    // result receives the chosen path on OK. Its caption is "Choose
    // Logging Location" in location mode, else "Choose Logging Computer",
    // until the caller sets another.
    TNetworkDialog(owl::TWindow* parent, TVantikString* result, bool locationMode);
    ~TNetworkDialog() override;

    // The chosen item's path into the result; the empty text when none is
    // selected.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TNetworkDialog"; }

    // From the item up to the first computer or the root: a computer
    // gives its remote name, every other item "\" and its text.
    std::string GetItemPath(HTREEITEM item) const;

  protected:
    // The base's set-up, then the pictures, the root and the domains and
    // workgroups.
    void SetupWindow() override;

  private:
    void FillGroups();
    // Lists the children of an item expanded the first time, by its level.
    LRESULT OnItemExpanding(NMHDR& header);
    void FillComputers(HTREEITEM group);
    void FillShares(HTREEITEM computer);
    void FillDirectories(HTREEITEM folder);
    // The item's children are listed: its level becomes 0 and it keeps its
    // plus button only when it has a child.
    void MarkListed(HTREEITEM item, bool hasChildren);

    TVantikString* Result;
    const bool LocationMode;
    owl::TTreeViewCtrl Tree;
    const TNetworkPictures Pictures;
    HIMAGELIST Images = nullptr;

    DECLARE_RESPONSE_TABLE(TNetworkDialog);
};
