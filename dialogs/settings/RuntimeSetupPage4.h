#pragma once
// The runtime setup sheet's "I/O Unit Tags" page: every I/O unit of every
// control engine of the project, checked when the runtime reads the unit's
// tags directly, unchecked when it reads them through the engine. The choice
// lives in the engines' via-engine unit sets, not in the options copy: OK
// rebuilds the sets at once, after the user has agreed to the firmware
// question that unchecked units need.

#include "owl/Button.h"
#include "owl/ListViewCtrl.h"
#include "owl/PropertySheet.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class TController;
class TRunTimeSetup;

class TRuntimeSetupPage4 : public owl::TPropertyPage {
  public:
    // The options copy is not used: the page edits the project's engines.
    TRuntimeSetupPage4(owl::TPropertySheet* sheet, TRunTimeSetup* copy);

    // With a unit unchecked, asks the firmware question first; No refuses
    // and changes nothing. Then every engine's set becomes its unchecked
    // units, and a change from what the page showed at first marks the
    // project's engine data changed.
    bool CanClose() override;

    // A row's item data: the unit's whole strategy object id and its
    // engine's id.
    static LPARAM RowData(int engineId, int objectId);
    static int RowEngineId(LPARAM data);
    static int RowObjectId(LPARAM data);

  protected:
    void SetupWindow() override;
    // The sheet's Help button.
    void Help() override;

  private:
    struct TUnitRow {
        std::string Text;
        LPARAM Data;
        bool Checked;
    };

    // The rows of every engine, sorted by text, under the wait cursor.
    void FillUnitList();
    void AddEngineUnitRows(const TController& engine, std::vector<TUnitRow>& rows) const;
    void CaptureCheckStates() { CapturedStates = Checked; }
    // "UnCheck All" while a row is checked, else "Check All".
    void UpdateCheckAllButton();
    void SetCheckAllText(const char* text);
    // Keeps the row's check as the list view reports it.
    LRESULT EvItemChanged(NMHDR& header);
    void CmCheckAll();

    owl::TListViewCtrl Units;
    owl::TButton CheckAll;
    // Each row's item data and check state, in row order: the rows never
    // move once filled, and the checks follow the list's change notices, so
    // that OK reads no row from the list.
    std::vector<LPARAM> RowItemData;
    std::vector<bool> Checked;
    // The check states when the list was filled.
    std::vector<bool> CapturedStates;
    // Set while the page checks many rows at once; the button follows after.
    bool CheckingAll = false;
    // What the page last set the button to read.
    std::string CheckAllText;

    DECLARE_RESPONSE_TABLE(TRuntimeSetupPage4);
};
