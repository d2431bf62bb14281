#pragma once
// TAttributeEditorDialog: the base of the attribute editors without a tag
// part. Every change the user makes is told to the open attribute list,
// which marks the page's row; nothing is told while the dialog fills its
// own controls. Its list-box helpers keep long lists quick to fill and to
// close.

#include "ui/MMIDialog.h"

#include <windows.h>

#include <unordered_map>

class TAttributeEditorDialog : public TMMIDialog {
  public:
    using TMMIDialog::TMMIDialog;

  protected:
    // Tells the open attribute list, when there is one, that the page it
    // shows changed: it marks itself modified and refreshes the page's row.
    void NotifyChanged() const;
    // Only asks the open attribute list to refresh the page's row.
    static void RefreshOpenList();
    // The place of each entry of the list box by its data, the first entry
    // of each.
    static std::unordered_map<LPARAM, int> EntriesByData(HWND list);
    // Fills a list box quickly: no repaint until EndFill, room made for the
    // entries at once.
    static void BeginFill(HWND list, int entries);
    static void EndFill(HWND list);
    // Clears every entry's data as the dialog closes. Wine tells a list
    // box's owner of each entry with data that goes with the list
    // (WM_DELETEITEM), which thousands of entries make slow through the
    // dialog's procedure.
    static void ForgetEntryData(HWND list);
    // Adds an entry with its text and data; a sorted list puts it in its
    // place.
    static void AddEntry(HWND list, const char* text, LPARAM data);
    static void AddEntry(HWND list, const wchar_t* text, LPARAM data);

    // Set while the dialog fills its controls.
    bool SuppressNotices = false;
};
