#pragma once
// TViewDADialog: the dynamic-attribute report of the selected graphics of a
// draw window, one list line per report line, each graphic's block closed
// by a dashed line; "View in Notepad" hands the lines to Notepad in a
// temporary file, which lives until the next hand-over or the dialog's end.

#include "owl/Font.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <string>
#include <vector>

class TChosen;
class TGraphic;

// The list lines of one graphic's report text: the text is read in pieces
// that end after a line feed or after 254 characters, whichever comes
// first; pieces that start with a carriage return or '-', or that hold
// "In Window", are left out, tabs, carriage returns and line feeds become
// blanks, and the attribute headings stand indented after an empty line.
std::vector<std::string> AttributeReportListLines(const wchar_t* text);

class TViewDADialog : public TMMIDialog {
  public:
    // The list's longest line is this many characters; the text splits
    // longer ones.
    static constexpr int LongestLine = 254;

    TViewDADialog(owl::TWindow* parent, const TChosen* selection);
    // Deletes the Notepad file, when one was written.
    ~TViewDADialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TViewDADialog"; }

  protected:
    // Lists every selected graphic's report, then shows the list in the
    // report font.
    void SetupWindow() override;

  private:
    // Adds the graphic's report lines to the list, built from the shared
    // report buffer, which is left empty.
    static void AppendGraphicReportLines(TGraphic* graphic, void* dialog);
    void AppendReportLines(TGraphic& graphic);
    // The list scrolls sideways to its widest line.
    void UpdateHorizontalExtent();
    void CmViewInNotepad();
    void DeleteNotepadFile();

    const TChosen* Selection;
    // The list box is not routed through the kit: it is sent one message a
    // line, tens of thousands for a large selection.
    HWND List = nullptr;
    std::unique_ptr<owl::TFont> ListFont;
    // The report font's widest character, in pixels.
    int MaxCharWidth = 0;
    std::size_t LongestLineChars = 0;
    // The list's lines, kept for Notepad's file.
    std::vector<std::string> Lines;
    // The file last handed to Notepad; empty when none.
    std::string NotepadFile;

    DECLARE_RESPONSE_TABLE(TViewDADialog);
};
