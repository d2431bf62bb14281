#pragma once
// TCreateRecipeFileDialog: the recipe file editor. The user picks a
// strategy, one of its control engines, and the engine's tables, charts and
// basic variables; each pick becomes an entry (edited in a sub-dialog) whose
// block text the read-only view shows as the file will hold it. Entries are
// undone from the end and redone in order. OK saves the file (chosen in the
// save dialog) through the file-operation layer, the old file kept when a
// step fails; the editor stays open when the save is cancelled or fails.
// Opened on an existing file, the editor reads it first; a file that cannot
// be read, or whose reading was refused at some line, is not opened. A name
// with no file behind it opens an empty editor.

#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "recipes/RecipeFileReader.h"
#include "recipes/RecipeText.h"
#include "ui/DropDownMenuButton.h"
#include "ui/MMIDialog.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TCreateRecipeFileDialog : public TMMIDialog, private TRecipeReadSite {
  public:
    static constexpr int HelpContext = 5504;
    // The longest variable name taken from the variable box.
    static constexpr int MaxVariableChars = 255;

    // fileName null (or empty) for a new recipe.
    TCreateRecipeFileDialog(owl::TWindow* parent, const char* fileName, bool isDownload);
    ~TCreateRecipeFileDialog() override;

    int GetHelpContextId(int) const override { return HelpContext; }
    // Save.
    bool CanClose() override;
    const char* NameOf() const override { return "TCreateRecipeFileDialog"; }

    // The entries in file order and the texts the view shows.
    const TRecipeEntryList& GetEntries() const { return Entries; }
    const std::vector<std::string>& GetBlockTexts() const { return BlockTexts; }

    // Adds or edits the variable of the name.
    void AddVariable(const std::string& name);

  protected:
    void SetupWindow() override;

  private:
    void FillStrategies();
    void CbnStrategyChanged();
    void CbnEngineChanged();
    // The status of the open, -1 without a strategy.
    int OpenStrategyDatabase();
    void CloseStrategyDatabase();
    // Clears the chart, table and variable boxes and the name sets.
    void ClearObjectBoxes();
    bool FillCharts();
    bool FillTables();
    void FillVariableNames();
    void ShowNames(const std::set<std::string>& names);
    // The box's list as wide as its longest name, in characters, and the
    // margin.
    void SetDroppedWidth(owl::TComboBox& box, int longest, int margin);
    void RefreshRecipeText();
    // The view shows the texts in place of BlockTexts.
    void ShowBlocks(const std::vector<std::string>& texts);
    void UpdateButtons();
    // The selected engine's id, -1 when none is selected.
    int SelectedEngineId() const;
    std::string SelectedEngineName() const;

    void CmAddTable();
    void CmAddChart();
    void CmAddVariable();
    void CmNumericVariables();
    void CmStringVariables();
    void CmDownload();
    void CmUpload();
    void CmUndo();
    void CmRedo();
    // Puts a new entry at the end of the list (an edited one keeps its
    // place) and shows the recipe again.
    void Place(std::unique_ptr<RecipeNode> added);

    // TRecipeReadSite
    bool SelectEngine(const TController& engine, TPositions& positions) override;
    std::int16_t ChartPosition(const std::string& name) override;
    std::int16_t TablePosition(const std::string& name) override;
    void ShowVariableNames(bool strings) override;

    owl::TRadioButton DownloadRadio;
    owl::TRadioButton UploadRadio;
    owl::TComboBox StrategyCombo;
    owl::TComboBox EngineCombo;
    owl::TComboBox TableCombo;
    owl::TComboBox ChartCombo;
    owl::TComboBox VariableCombo;
    TDropDownMenuButton VariableKindButton;
    owl::TEdit RecipeText;

    std::int32_t StrategyDb = -1;
    bool IsDownload;
    std::string FileName;
    std::vector<std::string> BlockTexts;
    // What Save writes before the blocks: the byte-order mark of the file
    // read, if it had one.
    std::string Head;
    // What Save writes after the blocks: the end marker, or the tail of the
    // file read.
    std::string Tail = recipe_text::EndMarker;
    // The line end of new blocks: the file's, CR LF in a new recipe.
    std::string LineEnd = "\r\n";
    TRecipeEntryList RedoStack;
    TRecipeEntryList Entries;
    std::set<std::string> NumericVariableNames;
    std::set<std::string> StringVariableNames;
    // The set the variable box shows; null while it shows "< None >".
    const std::set<std::string>* ShownNames = nullptr;

    DECLARE_RESPONSE_TABLE(TCreateRecipeFileDialog);
};
