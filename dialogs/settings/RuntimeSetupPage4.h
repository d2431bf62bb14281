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
    // The item data of a row the page shows; the list itself keeps none.
    LPARAM GetRowData(int row) const { return Rows.at(std::size_t(row)).Data; }

  protected:
    void SetupWindow() override;
    // The sheet's Help button.
    void Help() override;

  private:
    struct TUnitRow {
        std::wstring Text;
        LPARAM Data;
        bool Checked;
    };

    // The rows of every engine, sorted by text, under the wait cursor.
    void FillUnitList();
    void AddEngineUnitRows(const TController& engine, std::vector<TUnitRow>& rows) const;
    void CaptureCheckStates();
    // "UnCheck All" while a row is checked, else "Check All".
    void UpdateCheckAllButton();
    void SetCheckAllText(const char* text);
    void ToggleRow(int row);
    // The list keeps no rows: it asks the page for each row's text and check
    // box, and for the row a typed prefix leads to.
    LRESULT EvNotifyFormat(WPARAM, LPARAM);
    LRESULT EvRowDisplay(NMHDR& header);
    LRESULT EvFindRow(NMHDR& header);
    // A click on a row's check box, or Space on the focused row, toggles it.
    LRESULT EvClick(NMHDR& header);
    LRESULT EvKeyDown(NMHDR& header);
    void CmCheckAll();

    owl::TListViewCtrl Units;
    owl::TButton CheckAll;
    // The rows in the order shown, with their check states: OK reads them
    // here, as the list holds none of them.
    std::vector<TUnitRow> Rows;
    // The check states when the list was filled.
    std::vector<bool> CapturedStates;
    // What the page last set the button to read.
    std::string CheckAllText;

    DECLARE_RESPONSE_TABLE(TRuntimeSetupPage4);
};
