#pragma once
// TNetworkBrowseDialog: the Windows network as a list whose lines open and
// close by double-click: the domains and workgroups of the first disk
// provider, a group's computers below it, and, when shares are browsed, a
// computer's shares and a share's or folder's subfolders. The chosen
// computer's name shows in "Computer Name:" and is the result on OK.

#include "dialogs/network/NetworkBrowseList.h"
#include "dialogs/network/NetworkPictures.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <string>

class TVantikString;

class TNetworkBrowseDialog : public TMMIDialog {
  public:
    // result receives the chosen computer's name on OK; browseShares
    // non-zero lets a computer's shares be opened.
    TNetworkBrowseDialog(owl::TWindow* parent, TVantikString* result, int browseShares);

    // The computer's name into the result, cut to its capacity.
    bool CanClose() override;
    const char* NameOf() const override { return "TNetworkBrowseDialog"; }

    // On the selected line, the right arrow key opens a closed group and the
    // left one closes an open group. -2 when the key was one of the two and
    // a line is selected, else -1 (the answers to WM_VKEYTOITEM).
    int HandleArrowKey(int virtualKey);

  protected:
    // The base's set-up, then the domains and workgroups, the first chosen.
    void SetupWindow() override;

  private:
    LRESULT EvVKeyToItem(WPARAM, LPARAM);
    void OnSelChange();
    // Opens or closes the selected line by its level and the next line's.
    void OnDoubleClick();

    void ExpandGroup(int line);
    void CollapseGroup(int line);
    void ExpandComputer(int line);
    // Lists the shares of a container after the line, each share opened in
    // turn the same way; answers the last line listed.
    int ListShares(const std::string& container, int after);
    void ExpandDirectory(int line);
    // Removes the shares and folders after the line.
    void CollapseBelow(int line);
    // Removes the lines after the line as long as they are of the levels.
    void RemoveLinesAfter(int line, LPARAM level, LPARAM otherLevel);

    TVantikString* Result;
    const int BrowseShares;
    const TNetworkPictures Pictures;
    TNetworkBrowseList List;
    owl::TStatic ComputerName;

    DECLARE_RESPONSE_TABLE(TNetworkBrowseDialog);
};
