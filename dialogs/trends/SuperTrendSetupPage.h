#pragma once
// TSuperTrendSetupPage: the "Setup" page of the SuperTrend sheet: the trend
// type, the background colour, the computer that logs and the log-file
// settings, the SuperTrend id, text or binary log records, the size and
// position, the refresh group and when scanning stops.
//
// The trend type, the colour, the log-file settings and the record format
// go into the working copy at once; the rest when the sheet's OK applies
// the page. Leaving the page is always allowed. A change of the record
// format notes the log files the user chooses, which take the new format
// when the copy is installed; the page converts none. The id changes only
// in the working copy, and the register follows when the copy is
// installed.

#include "dialogs/trends/SuperTrendPage.h"
#include "dialogs/trends/SuperTrendSheet.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "ui/ColorButton.h"

#include <string>
#include <vector>

class TSuperTrendSetupPage : public TSuperTrendPage {
  public:
    static constexpr int HelpTopic = 106701;
    // Runs the log-file list under the caption; true on OK with the chosen
    // files' full paths.
    using TLogChooser = bool (*)(owl::TWindow* parent, const TSuperTrend& trend,
                                 const std::string& caption, std::vector<std::string>& paths);
    // Whether Shift and Ctrl are both held down now.
    using TKeyStateReader = bool (*)();

    // The chooser of the files a record-format change converts, and the
    // reader of the keys a double click on the id needs; null restores the
    // program's own.
    static void SetLogChooser(TLogChooser chooser);
    static void SetKeyStateReader(TKeyStateReader reader);

    // The sheet, the SuperTrend, the function and the set stay the
    // caller's; chosenLogs, when given, receives the files chosen at the
    // last change of the record format and that format.
    TSuperTrendSetupPage(owl::TPropertySheet* sheet, TSuperTrend* trend,
                         TSuperTrendSheet::TShowPosition showPosition,
                         TSuperTrendLogSet* chosenLogs = nullptr);

    // The refresh group, the scan disabling, the record format, then X, Y,
    // W and H, each of which must read as an integer; the position is then
    // the SuperTrend's and is shown on the window.
    bool CanClose() override;
    // The id prompt, the check against the project's register and the
    // question about a suggested id; the working copy takes the id.
    void SetSuperTrendId();

  protected:
    void SetupWindow() override;

  private:
    void CmRealTime();
    void CmHistorical();
    void CmCombined();
    void SetTrendType(int type);
    void CmLogFile();
    void CmRecordFormat();
    void CmBackgroundColor() { BackgroundButton.CmChooseColor(); }
    void EvLButtonDblClk(UINT modKeys, POINT point);
    // The radio buttons show the stored format; the focus goes to the one
    // checked.
    void ShowStoredFormat();

    // The files chosen to take the format, for the caller.
    void NoteChosenLogs(bool toText, std::vector<std::string> paths);

    TSuperTrendSheet::TShowPosition ShowPosition;
    TSuperTrendLogSet* ChosenLogs;
    // The format the log files hold while the sheet is open: the stored
    // one, since no file is converted before the copy is installed.
    bool LogsAsText;
    // The id the SuperTrend is registered under, which counts as free.
    int RegisteredId;
    owl::TRadioButton RealTimeRadio;
    owl::TRadioButton HistoricalRadio;
    owl::TRadioButton CombinedRadio;
    owl::TRadioButton TextRadio;
    owl::TRadioButton BinaryRadio;
    owl::TButton LogFileButton;
    owl::TStatic IdText;
    owl::TEdit Computer;
    owl::TEdit XEdit;
    owl::TEdit YEdit;
    owl::TEdit WEdit;
    owl::TEdit HEdit;
    owl::TComboBox RefreshList;
    owl::TComboBox DisableList;
    TColorButton BackgroundButton;

    DECLARE_RESPONSE_TABLE(TSuperTrendSetupPage);
};
