#pragma once
// Property sheets: a TPropertySheet shows its TPropertyPages as tabs (the
// system's property sheet). Each page is a dialog from its own template,
// made when its tab is first shown. The sheet asks the page being left
// (KillActive) and the page being shown (SetActive); at OK it asks the
// current page to let go and then every page that has been shown to Apply,
// whose default is the page's CanClose followed by its data transfer out. A
// page that refuses keeps the sheet open and is shown; pages never shown are
// not asked. Execute runs the sheet modally, Create modelessly.

#include "owl/Dialog.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

namespace owl {

class TPropertyPage;

class TPropertySheet : public TWindow {
  public:
    // Flags are PSH_ flags of the sheet (PSH_HASHELP, PSH_NOAPPLYNOW ...).
    TPropertySheet(TWindow* parent, const char* title, unsigned startPage = 0,
                   bool isWizard = false, DWORD flags = PSH_DEFAULT, TModule* module = nullptr);
    ~TPropertySheet() override;

    // Runs the sheet modally, a held mouse press ended first
    // (EndMousePress), owned by the window the modal-owner rule names for
    // the parent (ModalOwner.h): IDOK when it ended with OK and every page
    // accepted, IDCANCEL otherwise, -1 when it could not be shown.
    virtual int Execute();
    // Shows the sheet modelessly; it destroys its window when it ends.
    bool Create() override;
    void Destroy(int returnValue = 0) override;
    bool PreProcessMsg(MSG& message) override;
    // How the sheet ended (IDOK or IDCANCEL).
    int GetReturnValue() const { return ReturnValue; }

    const std::vector<TPropertyPage*>& GetPages() const { return Pages; }
    // Switches to the page at the index when the current page lets go.
    bool SelectPage(int index);
    // The page shown, null when none.
    TPropertyPage* GetCurrentPage() const;

  protected:
    LRESULT DefaultProcessing(const TEventInfo& info) override;

  private:
    // Pages join the sheet in the order they are made.
    void AddPage(TPropertyPage* page);
    void RemovePage(TPropertyPage* page);
    // Called by the pages as they answer the OK, Apply and Cancel notices.
    void NoteApply(bool accepted, bool okPressed);
    void NoteReset();

    // Builds the header and page descriptions and calls PropertySheetA.
    INT_PTR Show(bool modal);
    static int CALLBACK SheetCallback(HWND handle, UINT msg, LPARAM lParam);

    unsigned StartPage;
    DWORD Flags;
    std::vector<TPropertyPage*> Pages;
    // The page descriptions live as long as a sheet may still make pages.
    std::vector<PROPSHEETPAGEA> PageInfo;
    bool Modal = false;
    int ReturnValue = IDCANCEL;

    friend class TPropertyPage;
};

class TPropertyPage : public TDialog {
  public:
    // The page joins the sheet; its tab shows the title, or the template's
    // caption when the title is null.
    TPropertyPage(TPropertySheet* sheet, int templateId, const char* title = nullptr,
                  TModule* module = nullptr);
    TPropertyPage(TPropertySheet* sheet, const char* templateName, const char* title = nullptr,
                  TModule* module = nullptr);
    ~TPropertyPage() override;

    // The sheet makes the page's window.
    bool Create() override { return Handle != nullptr; }
    // Keys go to the sheet, which handles them for its pages.
    bool PreProcessMsg(MSG&) override { return false; }

    TPropertySheet* GetSheet() const { return Sheet; }
    // PSP_ flags added to the page's description (PSP_HASHELP ...).
    void SetFlags(DWORD flags) { Flags = flags; }
    DWORD GetFlags() const { return Flags; }

  protected:
    // The page is about to be shown: 0 lets it, -1 refuses, a template id
    // shows that page instead.
    virtual int SetActive();
    // The page is about to be left (or OK pressed while it is shown): false
    // keeps it. Leaving is always allowed by default.
    virtual bool KillActive();
    // OK (or Apply): PSNRET_NOERROR, or PSNRET_INVALID to keep the sheet open
    // on this page. By default CanClose decides and the data is transferred
    // out when it agrees.
    virtual int Apply();
    // Cancel.
    virtual void Reset();
    // The sheet's Help button, for pages with PSP_HASHELP.
    virtual void Help();

  private:
    // Hands WM_INITDIALOG the page object from the page's description.
    static INT_PTR CALLBACK PageProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
    PROPSHEETPAGEA Description() const;

    LRESULT PsnSetActive(NMHDR& header);
    LRESULT PsnKillActive(NMHDR& header);
    LRESULT PsnApply(NMHDR& header);
    LRESULT PsnReset(NMHDR& header);
    LRESULT PsnHelp(NMHDR& header);
    // OK and Cancel belong to the sheet.
    void CmSheetButton(UINT id);

    TPropertySheet* Sheet;
    std::string Title;
    bool HasTitle;
    DWORD Flags = 0;

    friend class TPropertySheet;

    DECLARE_RESPONSE_TABLE(TPropertyPage);
};

} // namespace owl
