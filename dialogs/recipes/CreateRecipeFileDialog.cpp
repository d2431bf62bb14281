/*
 * Builds the text of a recipe file from what the user picks in a chain of combo boxes. Choosing a
 * strategy fills the engine box, and choosing an engine opens the strategy database, from which
 * the chart, table and variable names are read. The add commands find or create a node, let a
 * sub-dialog edit it and render its text; Place then refreshes the view, and BlockTexts becomes
 * what CanClose writes between Head and Tail. Undo and redo move nodes between Entries and
 * RedoStack. When a file is opened, the reader drives the same boxes through the TRecipeReadSite
 * overrides, so they must be filled before it runs.
 */
#include "dialogs/recipes/CreateRecipeFileDialog.h"

#include "dialogs/recipes/RecipeChartActionDialog.h"
#include "dialogs/recipes/RecipeDataDialog.h"
#include "dialogs/recipes/RecipeUploadElementsDialog.h"
#include "dialogs/recipes/VariableActionDialog.h"
#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "recipes/RecipeObjects.h"
#include "recipes/RecipeStrategyNames.h"
#include "recipes/RecipeText.h"
#include "resources/dialogs/recipes/CreateRecipeFileDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "resources/recipes/RecipeEditorStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyDb.h"
#include "ui/FileDialogs.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* RecipeNoneText = "< None >";

// The engines of the project in slot order.
std::vector<const TController*> RecipeEngines()
{
    // Stays empty when there is no controller list.
    std::vector<const TController*> engines;
    if (const TControllerList* list = GetControllerList())
        list->ForEach(
            [](TController* engine, void* user) {
                // Engines without a strategy file are left out here, so callers use
                // GetStrategyFile() on the result without testing it. The lambda captures nothing
                // and gets the vector through the user pointer, so the cast must name exactly the
                // vector's type.
                if (engine != nullptr && engine->GetStrategyFile() != nullptr)
                    static_cast<std::vector<const TController*>*>(user)->push_back(engine);
            },
            &engines);
    return engines;
}

// The entry of the list that names the probe's object, else a new one like
// the probe, its lines ending as lineEnd (held by added until it is placed).
template <class TNode>
TNode& RecipeEntryFor(const TRecipeEntryList& entries, const TNode& probe,
                      bool (RecipeNode::*same)(const RecipeNode&) const, const std::string& lineEnd,
                      std::unique_ptr<TNode>& added)
{
    // The cast to TNode is unchecked: the predicate passed in must accept only nodes of the
    // probe's own class.
    for (const auto& existing : entries)
        if (((*existing).*same)(probe))
            return static_cast<TNode&>(*existing);
    // The caller owns the new node. If its sub-dialog is cancelled the node simply goes away, and
    // if an existing entry was found added stays null, which Place takes as nothing to append.
    added = std::make_unique<TNode>(probe);
    added->lineEnd = lineEnd;
    return *added;
}

// Gives an empty string when nothing is selected, which CmAddChart uses to stop.
std::string RecipeComboText(const owl::TComboBox& box)
{
    const int selected = box.GetSelIndex();
    return selected >= 0 ? box.GetString(selected) : std::string();
}

// Adds the names to a sorted box with its drawing held back: otherwise its
// list sets its scroll bar again and redraws for every name of thousands.
// Returns the length of the longest name.
template <class TNames>
int RecipeAddNames(owl::TComboBox& box, const TNames& names)
{
    std::size_t longest = 0;
    box.SendMessage(WM_SETREDRAW, FALSE);
    for (const std::string& name : names) {
        box.AddString(name.c_str());
        // Counted in bytes, so a double-byte character counts as two when SetDroppedWidth turns
        // the length into pixels.
        longest = std::max(longest, name.size());
    }
    // Drawing must be switched on again before returning, or the box would no longer show its
    // changes.
    box.SendMessage(WM_SETREDRAW, TRUE);
    return int(longest);
}

// The characters a text takes in the view (a character of the ANSI code
// page may be two bytes).
int RecipeViewChars(const std::string& text)
{
    // With no output buffer MultiByteToWideChar only returns the number of UTF-16 units needed:
    // "abc" and a CR LF give 5. A source length of zero is an error for it, so an empty text is
    // answered first.
    return text.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
}

// Sums the blocks from first up to, but not including, end; an equal first and end give 0.
int RecipeViewChars(const std::vector<std::string>& texts, std::size_t first, std::size_t end)
{
    int chars = 0;
    for (std::size_t at = first; at < end; ++at)
        chars += RecipeViewChars(texts[at]);
    return chars;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TCreateRecipeFileDialog, TMMIDialog)
    EV_CHILD_NOTIFY(IDC_RECIPE_STRATEGY, CBN_SELENDOK, CbnStrategyChanged),
    EV_CHILD_NOTIFY(IDC_RECIPE_ENGINE, CBN_SELENDOK, CbnEngineChanged),
    EV_BN_CLICKED(IDB_RECIPE_ADD_TABLE, CmAddTable),
    EV_BN_CLICKED(IDB_RECIPE_ADD_CHART, CmAddChart),
    EV_BN_CLICKED(IDB_RECIPE_ADD_VARIABLE, CmAddVariable),
    EV_COMMAND(CM_CHOOSE_NUMERIC_VARS, CmNumericVariables),
    EV_COMMAND(CM_CHOOSE_STRING_VARS, CmStringVariables),
    EV_BN_CLICKED(IDX_RECIPE_DOWNLOAD, CmDownload),
    EV_BN_CLICKED(IDX_RECIPE_UPLOAD, CmUpload),
    EV_BN_CLICKED(IDB_RECIPE_UNDO, CmUndo),
    EV_BN_CLICKED(IDB_RECIPE_REDO, CmRedo),
END_RESPONSE_TABLE;
// clang-format on

TCreateRecipeFileDialog::TCreateRecipeFileDialog(owl::TWindow* parent, const char* fileName,
                                                 bool isDownload)
    : TMMIDialog(parent, IDD_CREATE_RECIPE), DownloadRadio(this, IDX_RECIPE_DOWNLOAD),
      UploadRadio(this, IDX_RECIPE_UPLOAD), StrategyCombo(this, IDC_RECIPE_STRATEGY),
      EngineCombo(this, IDC_RECIPE_ENGINE), TableCombo(this, IDC_RECIPE_TABLE),
      ChartCombo(this, IDC_RECIPE_CHART), VariableCombo(this, IDC_RECIPE_VARIABLE),
      VariableKindButton(this, IDB_RECIPE_VARIABLE_KIND, "POPUPMENUCHOOSEVARS"),
      RecipeText(this, IDE_RECIPE_TEXT, 655360), IsDownload(isDownload),
      FileName(fileName != nullptr ? fileName : "")
{
    // A non-empty FileName marks the editing of a file from here on: SetupWindow reads it,
    // CanClose proposes it and AddVariable passes another origin for it.
    if (!FileName.empty())
        SetCaption("Edit Recipe File");
}

// Does nothing more after a successful save, because CanClose has already closed the database and
// set the handle to -1.
TCreateRecipeFileDialog::~TCreateRecipeFileDialog() { CloseStrategyDatabase(); }

// Fills the boxes as for a new recipe first, then loads the file if there is one. The base call
// comes first because it creates the controls that the rest uses.
void TCreateRecipeFileDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    TableCombo.SetExtendedUI(true);
    DownloadRadio.Check();
    FillStrategies();
    if (StrategyCombo.GetCount() > 0)
        CbnStrategyChanged();
    UpdateButtons();
    if (FileName.empty())
        return;
    // The add commands read the kind from the radio button, not from IsDownload, so both buttons
    // are set before anything is read.
    DownloadRadio.SetCheck(IsDownload ? BST_CHECKED : BST_UNCHECKED);
    UploadRadio.SetCheck(IsDownload ? BST_UNCHECKED : BST_CHECKED);
    if (IsDownload)
        CmDownload();
    else
        CmUpload();
    // The reader gets this dialog as its site and Entries as its target. It calls back into
    // SelectEngine, ChartPosition, TablePosition and ShowVariableNames, which need the strategies
    // listed above.
    TRecipeFileReader reader(*this, Entries, !IsDownload, Handle);
    const TRecipeReadResult read = reader.Read(FileName);
    if (read == TRecipeReadResult::Refused) {
        // What was read is not the whole file, and saving it would put it
        // in the file's place: the editor does not open. The reader's box
        // named the line to mend, or why the file could not be read.
        CloseWindow(IDCANCEL);
        return;
    }
    // With another result that is not a refusal, the defaults stay: an empty Head, the end marker
    // as Tail and CR LF as the line end.
    if (read == TRecipeReadResult::Whole) {
        Head = reader.Head();
        Tail = reader.Tail();
        LineEnd = reader.LineEnd();
    }
    RefreshRecipeText();
}

void TCreateRecipeFileDialog::FillStrategies()
{
    // Several engines may run the same strategy, so a file name that is already listed is skipped.
    // The item data is a pointer to the file object, which the box does not own.
    for (const TController* engine : RecipeEngines()) {
        daskel::TFile* file = engine->GetStrategyFile();
        if (StrategyCombo.FindStringExact(file->GetFileName()) >= 0)
            continue;
        // The index returned by AddString is used because a sorted box may insert the name
        // anywhere, not just at the end.
        const int at = StrategyCombo.AddString(file->GetFileName());
        StrategyCombo.SetItemData(at, LPARAM(file));
    }
    StrategyCombo.SetSelIndex(0);
}

void TCreateRecipeFileDialog::ClearObjectBoxes()
{
    ChartCombo.ClearList();
    TableCombo.ClearList();
    VariableCombo.ClearList();
    // The sets are refilled by FillVariableNames for the next engine. Until then the variable box
    // holds only the "none" line added below.
    NumericVariableNames.clear();
    StringVariableNames.clear();
    VariableCombo.SetSelIndex(VariableCombo.AddString(RecipeNoneText));
    // The sets keep their addresses when their contents change, so a pointer left here would make
    // ShowVariableNames think the box is still up to date. Null forces the next call to fill it.
    ShownNames = nullptr;
}

// Lists the engines that run the selected strategy, comparing paths without regard to case, and
// then loads the objects of the first one.
void TCreateRecipeFileDialog::CbnStrategyChanged()
{
    EngineCombo.ClearList();
    ClearObjectBoxes();
    const int selected = StrategyCombo.GetSelIndex();
    const auto* strategy =
        selected >= 0 ? reinterpret_cast<const daskel::TFile*>(StrategyCombo.GetItemData(selected)) : nullptr;
    // Each row keeps its engine's id as item data; SelectedEngineId and SelectEngine read it back,
    // so a row's position never has to match the engine's slot.
    if (strategy != nullptr)
        for (const TController* engine : RecipeEngines())
            if (lstrcmpiA(engine->GetStrategyFile()->GetPath(), strategy->GetPath()) == 0)
                EngineCombo.SetItemData(EngineCombo.AddString(engine->GetName()), engine->GetId());
    // Selecting a row from code sends no CBN_SELENDOK, so the engine handler is called directly.
    EngineCombo.SetSelIndex(0);
    CbnEngineChanged();
    UpdateButtons();
}

// Opens the database again for the selected strategy and refills the object boxes. Status 0 means
// the open succeeded.
void TCreateRecipeFileDialog::CbnEngineChanged()
{
    const int status = OpenStrategyDatabase();
    if (status != 0) {
        // A failed open can still have set the handle; it is closed here and reset to -1, the mark
        // for "not open" that the other methods test.
        if (StrategyDb != -1)
            StrategyDbClose(StrategyDb);
        StrategyDb = -1;
        return;
    }
    if (EngineCombo.GetSelIndex() < 0 || StrategyDb == -1)
        return;
    // Clearing comes before the fills, which only add names, so the objects of the previous engine
    // would otherwise stay in the lists.
    ClearObjectBoxes();
    // A failed read of charts or tables closes the database and ends the fill, with the variable
    // sets still empty.
    if (!FillCharts() || !FillTables()) {
        CloseStrategyDatabase();
        return;
    }
    FillVariableNames();
}

int TCreateRecipeFileDialog::OpenStrategyDatabase()
{
    const int selected = StrategyCombo.GetSelIndex();
    if (selected < 0)
        return -1;
    // The old handle is closed before StrategyDbOpen writes a new one over it.
    CloseStrategyDatabase();
    const auto& file = *reinterpret_cast<const daskel::TFile*>(StrategyCombo.GetItemData(selected));
    std::string baseName = file.GetFileName();
    // Cuts the extension at the last dot: "a.b.xyz" becomes "a.b". Without a dot rfind returns
    // npos and the whole name is kept.
    baseName = baseName.substr(0, baseName.rfind('.'));
    const std::string folder = std::string(file.GetDir()) + "\\";
    return StrategyDbOpen(&StrategyDb, folder.c_str(), baseName.c_str(), 0, file);
}

void TCreateRecipeFileDialog::CloseStrategyDatabase()
{
    if (StrategyDb != -1)
        StrategyDbClose(StrategyDb);
    // The reset makes a second call harmless, which the destructor and OpenStrategyDatabase rely
    // on.
    StrategyDb = -1;
}

bool TCreateRecipeFileDialog::FillCharts()
{
    std::vector<std::string> names;
    // False tells CbnEngineChanged to close the database; an engine without charts is no failure
    // and just leaves the box empty.
    if (!recipe_objects::ReadObjectNames(recipe_objects::TNameQuery::Charts, names))
        return false;
    SetDroppedWidth(ChartCombo, RecipeAddNames(ChartCombo, names), 0);
    ChartCombo.SetSelIndex(0);
    return true;
}

bool TCreateRecipeFileDialog::FillTables()
{
    // Numeric and string tables share one box, so the width must follow the longest name of both
    // queries.
    int longest = 0;
    for (const auto query : {recipe_objects::TNameQuery::NumericTables, recipe_objects::TNameQuery::StringTables}) {
        std::vector<std::string> names;
        if (!recipe_objects::ReadObjectNames(query, names))
            return false;
        longest = std::max(longest, RecipeAddNames(TableCombo, names));
    }
    SetDroppedWidth(TableCombo, longest, 5);
    TableCombo.SetSelIndex(0);
    return true;
}

// The numeric query also lists the engine's 64-bit integers and timers,
// which no recipe can hold: only its Integer and Float variables are
// offered. Both queries read the open strategy database before the type
// look-ups, which may open others.
void TCreateRecipeFileDialog::FillVariableNames()
{
    // A failed numeric read ends the fill with both sets empty, while a failed string read below
    // only leaves the string set empty.
    std::vector<std::string> numeric;
    if (!recipe_objects::ReadObjectNames(recipe_objects::TNameQuery::NumericVariables, numeric))
        return;
    std::vector<std::string> names;
    if (recipe_objects::ReadObjectNames(recipe_objects::TNameQuery::StringVariables, names))
        StringVariableNames.insert(names.begin(), names.end());
    const int engineId = SelectedEngineId();
    for (const std::string& name : numeric) {
        const int itemType = recipe_objects::FindVariable(engineId, name.c_str()).ItemType;
        if (itemType == recipe_text::Integer || itemType == recipe_text::Float)
            NumericVariableNames.insert(name);
    }
}

void TCreateRecipeFileDialog::ShowNames(const std::set<std::string>& names)
{
    VariableCombo.ClearList();
    const int longest = RecipeAddNames(VariableCombo, names);
    VariableCombo.SetSelIndex(0);
    SetDroppedWidth(VariableCombo, longest, 0);
    // Keeps the address of the set, so names must be one of the dialog's two member sets and never
    // a temporary.
    ShownNames = &names;
}

void TCreateRecipeFileDialog::CmNumericVariables() { ShowNames(NumericVariableNames); }

void TCreateRecipeFileDialog::CmStringVariables() { ShowNames(StringVariableNames); }

void TCreateRecipeFileDialog::SetDroppedWidth(owl::TComboBox& box, int longest, int margin)
{
    HDC dc = GetDC(box.GetHandle());
    // The box's own font has to be selected before measuring, or the metrics would be those of the
    // device context's default font. The old font goes back in before the context is released.
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(box.SendMessage(WM_GETFONT)));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(box.GetHandle(), dc);
    // The width is an estimate from the average character: a longest name of 20, a margin of 5 and
    // an average of 7 pixels give 175 pixels.
    box.SetDroppedWidth((longest + margin) * metrics.tmAveCharWidth);
}

void TCreateRecipeFileDialog::RefreshRecipeText()
{
    std::vector<std::string> texts;
    texts.reserve(Entries.size());
    for (const auto& entry : Entries)
        texts.push_back(entry->text);
    // ShowBlocks compares the new texts with BlockTexts, which must still hold what the view
    // shows; only afterwards may it be replaced. UpdateButtons comes last because it reads the new
    // BlockTexts.
    ShowBlocks(texts);
    BlockTexts = std::move(texts);
    UpdateButtons();
}

// The view's edit lays its lines out again over all the text it is given, a
// cost that grows with the lines, and an add, an undo or a redo changes the
// last block alone: only the blocks between those that stay at either end
// are replaced. A view that keeps no block, or that would pass its limit
// (which a replacement would cut where a whole text is not), is set whole.
void TCreateRecipeFileDialog::ShowBlocks(const std::vector<std::string>& texts)
{
    const std::size_t shown = BlockTexts.size();
    const std::size_t both = std::min(shown, texts.size());
    std::size_t kept = 0;
    while (kept < both && BlockTexts[kept] == texts[kept])
        ++kept;
    // The sum is bounded so that no block is counted from both ends. Going from A, A to A, A, A
    // keeps 2 at the start and 0 at the end, and the third A is inserted; without the bound the
    // same two blocks would be kept twice.
    std::size_t keptAtEnd = 0;
    while (kept + keptAtEnd < both
           && BlockTexts[shown - 1 - keptAtEnd] == texts[texts.size() - 1 - keptAtEnd])
        ++keptAtEnd;
    // Nothing differs, so the view keeps its selection and scroll position.
    if (kept == shown && kept == texts.size())
        return;
    std::string replacement;
    for (std::size_t at = kept; at < texts.size() - keptAtEnd; ++at)
        replacement += texts[at];
    // Positions in the edit are characters, not bytes. If the middle of three blocks of 10, 20 and
    // 5 characters changes, start is 10, removed 20 and end 5, so characters 10 to 30 are
    // replaced.
    const int start = RecipeViewChars(BlockTexts, 0, kept);
    const int removed = RecipeViewChars(BlockTexts, kept, shown - keptAtEnd);
    const int end = RecipeViewChars(BlockTexts, shown - keptAtEnd, shown);
    const auto limit = int(RecipeText.SendMessage(EM_GETLIMITTEXT));
    if ((kept == 0 && keptAtEnd == 0) || start + RecipeViewChars(replacement) + end > limit) {
        std::string whole;
        for (const std::string& text : texts)
            whole += text;
        RecipeText.SetText(whole.c_str());
        return;
    }
    // With nothing removed the selection is empty and the replacement is a plain insertion. FALSE
    // keeps the change out of the edit's own undo, as undoing is done with Entries and RedoStack.
    RecipeText.SendMessage(EM_SETSEL, WPARAM(start), LPARAM(start + removed));
    RecipeText.SendMessage(EM_REPLACESEL, FALSE, LPARAM(replacement.c_str()));
}

void TCreateRecipeFileDialog::UpdateButtons()
{
    // Blocks are rendered for either download or upload, so the kind is locked while any exist,
    // including undone ones that a redo could bring back.
    const bool fixedKind = !BlockTexts.empty() || !RedoStack.empty();
    const bool engine = SelectedEngineId() >= 0;
    EnableWindow(GetDlgItem(IDB_RECIPE_UNDO), BlockTexts.empty() ? FALSE : TRUE);
    EnableWindow(GetDlgItem(IDB_RECIPE_ADD_TABLE), engine && TableCombo.GetCount() > 0 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(IDB_RECIPE_ADD_CHART), engine ? TRUE : FALSE);
    EnableWindow(GetDlgItem(IDB_RECIPE_ADD_VARIABLE), engine ? TRUE : FALSE);
    EnableWindow(GetDlgItem(IDX_RECIPE_UPLOAD), fixedKind ? FALSE : TRUE);
    EnableWindow(GetDlgItem(IDX_RECIPE_DOWNLOAD), fixedKind ? FALSE : TRUE);
    EnableWindow(GetDlgItem(IDB_RECIPE_REDO), RedoStack.empty() ? FALSE : TRUE);
}

int TCreateRecipeFileDialog::SelectedEngineId() const
{
    const int selected = EngineCombo.GetSelIndex();
    // The item data is the id stored by CbnStrategyChanged.
    return selected >= 0 ? int(EngineCombo.GetItemData(selected)) : -1;
}

std::string TCreateRecipeFileDialog::SelectedEngineName() const
{
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(SelectedEngineId()) : nullptr;
    // Empty when there is no controller list or no engine has the id.
    return engine != nullptr ? engine->GetName() : "";
}

// The save dialog starts on the file edited, in its folder; a new recipe's
// in the project's folder. Cancel there returns to the editor. A file
// already at the chosen name is replaced only on the user's Yes, and never
// when it is read-only: the box names the file and the system's reason.
bool TCreateRecipeFileDialog::CanClose()
{
    const char* const title = "Save Recipe File As";
    TVantikString path(256);
    const TProjectContext* project = OpenProject();
    TVantikString folder(project != nullptr ? project->GetFolder() : "");
    if (!FileName.empty()) {
        path.Assign(FileName.c_str(), 0);
        // Keeps the final separator: "C:\R\a.rcp" gives "C:\R\". A name without a separator gives
        // npos + 1, which is 0, and so an empty folder.
        folder.Assign(FileName.substr(0, FileName.find_last_of("\\/") + 1).c_str(), 0);
    }
    // Descriptions and patterns alternate, each ended by a zero. The literal's own terminator adds
    // the second zero that closes the list.
    const char filter[] = "Recipe File (*.RCP)\0*.rcp\0Text File(*.TXT)\0*.txt\0";
    if (ShowSaveFileDialogRawFilter(path, filter, TVantikString(title), TVantikString("rcp"), folder,
                                    MainFrameHandle())
        == 0)
        return false;
    // Reads GetLastError, so it must be called straight after the call that failed, with no other
    // system call in between. It returns false to keep the editor open.
    const auto refuse = [this, &path] {
        const std::string text = std::string(path.GetText()) + "\n\n" + SystemMessageText(GetLastError());
        ShowMessageBox(Handle, text.c_str(), "File Creation Error", MB_ICONERROR);
        return false;
    };
    // Tested before the question below, so the user is not asked about replacing a file that would
    // be refused anyway.
    if (RefusesReplace(path.GetText()))
        return refuse();
    if (!MayReplaceFile(Handle, path.GetText(), title))
        return false;
    // The parts only point into Head, BlockTexts and Tail; none of these may change until
    // ReplaceFileContents has returned.
    std::vector<TFilePart> parts;
    parts.push_back({Head.data(), DWORD(Head.size())});
    for (const std::string& text : BlockTexts)
        parts.push_back({text.data(), DWORD(text.size())});
    parts.push_back({Tail.data(), DWORD(Tail.size())});
    if (!ReplaceFileContents(path.GetText(), parts))
        return refuse();
    // Closed only after a successful save, because the editor still needs the database when it
    // stays open.
    CloseStrategyDatabase();
    return true;
}

// Charts belong to download recipes only, so their controls are shown here and hidden in CmUpload.
// The kind itself stays in the radio buttons.
void TCreateRecipeFileDialog::CmDownload()
{
    for (const int id : {IDG_RECIPE_CHARTS, IDC_RECIPE_CHART, IDB_RECIPE_ADD_CHART})
        ShowWindow(GetDlgItem(id), SW_SHOW);
}

void TCreateRecipeFileDialog::CmUpload()
{
    for (const int id : {IDG_RECIPE_CHARTS, IDC_RECIPE_CHART, IDB_RECIPE_ADD_CHART})
        ShowWindow(GetDlgItem(id), SW_HIDE);
}

void TCreateRecipeFileDialog::Place(std::unique_ptr<RecipeNode> added)
{
    // Null means that an entry already in the list was edited; its text may still have changed, so
    // the view is refreshed either way.
    if (added)
        Entries.push_back(std::move(added));
    RefreshRecipeText();
}

void TCreateRecipeFileDialog::CmAddTable()
{
    const int engineId = SelectedEngineId();
    const std::string name = RecipeComboText(TableCombo);
    const recipe_objects::TFound found = recipe_objects::FindTable(engineId, name.c_str());
    if (found.Object == nullptr) {
        ShowMessageBox(nullptr, name.c_str(), "Invalid Tag", MB_ICONWARNING);
        return;
    }
    // Indexes start at 0, so a table of length 10 has 9 as its last index.
    const int lastIndex = found.Object->tableLength - 1;
    // A table is identified by its positions in the three boxes, the same positions that the site
    // methods give the reader.
    const TableRecipeNode probe(std::int16_t(StrategyCombo.GetSelIndex()), std::int16_t(EngineCombo.GetSelIndex()),
                                std::int16_t(TableCombo.GetSelIndex()));
    // The table is edited whole, in however many blocks it stands; a new
    // one gets an entry of its own.
    std::vector<TableRecipeNode*> blocks;
    for (const auto& existing : Entries)
        if (existing->IsSameIndexedObject(probe))
            blocks.push_back(static_cast<TableRecipeNode*>(existing.get()));
    std::unique_ptr<TableRecipeNode> added;
    // blocks holds plain pointers, while added owns the new node until Place takes it.
    if (blocks.empty()) {
        added = std::make_unique<TableRecipeNode>(probe);
        added->lineEnd = LineEnd;
        blocks.push_back(added.get());
    }
    // The dialog works on a merged copy, so Cancel leaves the existing blocks untouched.
    TableRecipeNode table(probe);
    table.elements = MergedTableElements(blocks);
    const bool download = DownloadRadio.IsChecked();
    const int answer = download ? TRecipeDataDialog(this, found.ItemType, lastIndex, table).Execute()
                                : TRecipeUploadElementsDialog(this, lastIndex, table).Execute();
    if (answer != IDOK)
        return;
    // changed runs parallel to blocks. Blocks without a change are not rendered again and so keep
    // their text as it stands, for instance as read from the file.
    const std::vector<bool> changed = SpreadTableElements(blocks, table.elements);
    for (std::size_t at = 0; at < blocks.size(); ++at) {
        if (!changed[at])
            continue;
        // A block left without elements stays in Entries with an empty text, so it adds nothing to
        // the file.
        if (blocks[at]->elements.empty())
            blocks[at]->text.clear();
        else
            RenderTableBlock(*blocks[at], SelectedEngineName(), found.ItemType, found.Object->GetName(),
                             !download);
    }
    // A new table without any elements is dropped. This has to follow the loop, which still
    // reaches the node through blocks.
    if (added && added->elements.empty())
        added.reset();
    Place(std::move(added));
}

void TCreateRecipeFileDialog::CmAddChart()
{
    const ChartRecipeNode probe(std::int16_t(StrategyCombo.GetSelIndex()), std::int16_t(EngineCombo.GetSelIndex()),
                                std::int16_t(ChartCombo.GetSelIndex()));
    // Must outlive the dialog and the rendering, since entry may point to the node it owns.
    std::unique_ptr<ChartRecipeNode> added;
    ChartRecipeNode* entry = &RecipeEntryFor(Entries, probe, &RecipeNode::IsSameIndexedObject, LineEnd, added);
    if (TRecipeChartActionDialog(this, *entry).Execute() != IDOK)
        return;
    const std::string chart = RecipeComboText(ChartCombo);
    if (chart.empty())
        return;
    RenderChartBlock(*entry, SelectedEngineName(), chart);
    Place(std::move(added));
}

void TCreateRecipeFileDialog::CmAddVariable()
{
    // The cut is in bytes and comes before the name is used for comparison, look-up and rendering.
    AddVariable(RecipeComboText(VariableCombo).substr(0, MaxVariableChars));
}

// Finds the entry by name or makes a new one, lets the user edit it and renders it with the type
// looked up in the engine.
void TCreateRecipeFileDialog::AddVariable(const std::string& name)
{
    const bool download = DownloadRadio.IsChecked();
    const VarRecipeNode probe(std::int16_t(StrategyCombo.GetSelIndex()), std::int16_t(EngineCombo.GetSelIndex()),
                              name, "", "");
    std::unique_ptr<VarRecipeNode> added;
    VarRecipeNode* entry = &RecipeEntryFor(Entries, probe, &RecipeNode::IsSameVariable, LineEnd, added);
    if (TVariableActionDialog(this, *entry, download).Execute() != IDOK)
        return;
    const recipe_objects::TFound found = recipe_objects::FindVariable(SelectedEngineId(), name.c_str());
    // Without a type the block cannot be rendered; returning here discards a new entry, as it has
    // not been placed.
    if (found.Object == nullptr) {
        ShowMessageBox(nullptr, TStringResource(IDS_RECIPE_NO_TAG_TYPE).GetText(), name.c_str(), MB_ICONERROR);
        return;
    }
    RenderVariableBlock(*entry, SelectedEngineName(), found.ItemType,
                        FileName.empty() ? TVariableOrigin::NewRecipe : TVariableOrigin::FileRecipe);
    Place(std::move(added));
}

void TCreateRecipeFileDialog::CmUndo()
{
    if (Entries.empty())
        return;
    // The last entry undone is the first redone: undoing C and then B from A, B, C leaves C, B on
    // the stack, and redo takes B first, which restores the order.
    RedoStack.push_back(std::move(Entries.back()));
    Entries.pop_back();
    RefreshRecipeText();
}

void TCreateRecipeFileDialog::CmRedo()
{
    if (RedoStack.empty())
        return;
    Entries.push_back(std::move(RedoStack.back()));
    RedoStack.pop_back();
    RefreshRecipeText();
}

// Selects an engine for the reader by way of the same handlers that a user's choice runs, so the
// boxes and name sets then belong to that engine.
bool TCreateRecipeFileDialog::SelectEngine(const TController& engine, TPositions& positions)
{
    const daskel::TFile* strategy = engine.GetStrategyFile();
    int found = -1;
    // Stops at the first strategy with the same file name, the key by which FillStrategies lists
    // them. An engine without a strategy file leaves found at -1 and is refused.
    for (int at = 0; strategy != nullptr && at < StrategyCombo.GetCount() && found < 0; ++at)
        if (std::string(reinterpret_cast<const daskel::TFile*>(StrategyCombo.GetItemData(at))->GetFileName())
            == strategy->GetFileName())
            found = at;
    if (found < 0)
        return false;
    // The handler opens the database again and refills every box, so it runs only when the
    // selection really changes.
    if (found != StrategyCombo.GetSelIndex()) {
        StrategyCombo.SetSelIndex(found);
        CbnStrategyChanged();
    }
    // Searches backwards by id and ends at -1 when the box does not list the engine.
    int engineAt = EngineCombo.GetCount() - 1;
    while (engineAt >= 0 && int(EngineCombo.GetItemData(engineAt)) != engine.GetId())
        --engineAt;
    if (engineAt >= 0 && engineAt != EngineCombo.GetSelIndex()) {
        EngineCombo.SetSelIndex(engineAt);
        CbnEngineChanged();
    }
    // These are the positions that the add commands put into their probes, so an entry read from
    // the file is found again when the user edits the same object.
    positions.Strategy = std::int16_t(found);
    positions.Engine = std::int16_t(EngineCombo.GetSelIndex());
    return true;
}

std::int16_t TCreateRecipeFileDialog::ChartPosition(const std::string& name)
{
    // Negative when the box has no such name. The position holds only for the engine now selected,
    // so SelectEngine has to come first.
    return std::int16_t(ChartCombo.FindStringExact(name.c_str()));
}

std::int16_t TCreateRecipeFileDialog::TablePosition(const std::string& name)
{
    return std::int16_t(TableCombo.FindStringExact(name.c_str()));
}

void TCreateRecipeFileDialog::ShowVariableNames(bool strings)
{
    const std::set<std::string>& names = strings ? StringVariableNames : NumericVariableNames;
    // Comparing addresses avoids refilling the box for each variable of the same kind in a file,
    // which would be slow with thousands of names.
    if (ShownNames != &names)
        ShowNames(names);
}
