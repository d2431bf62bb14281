// Times the recipe file editor (targets in brackets, each the median of its
// runs), on an engine whose strategy holds 1,000 integer variables and 16
// integer tables of 384 elements:
// - the editor opened on a file of 4,096 values (1,024 variables, 8 tables
//   of 384 elements), read, shown and painted (300 ms); then on twice the
//   blocks (2.2 times that);
// - an add of a variable, its dialog answered at once, to a recipe of 1,000
//   entries (30 ms);
// - the table values dialog on 10,240 elements: made, shown and painted
//   (300 ms), and its OK (200 ms);
// - the validator on a download recipe of 1,000 blocks (variables and tables
//   of 8 elements) naming objects of a second engine whose strategy holds
//   10,000 objects (1 s).
// Run by hand on a display: daskel_bench.exe recipe_editor_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/BenchDialogs.h"
#include "dialogs/recipes/CreateRecipeFileDialog.h"
#include "dialogs/recipes/RecipeDataDialog.h"
#include "foundation/system/File.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "recipes/RecipeEntries.h"
#include "recipes/RecipeText.h"
#include "recipes/RecipeValidator.h"
#include "resources/dialogs/recipes/CreateRecipeFileDialogIds.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/DialogDriving.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace recipe_editor_bench {

const int Runs = bench::Repeats(5);
const int StrategyVariables = bench::Sized(1000, 4);
const int FileVariables = bench::Sized(1024, 5);
const int FileTables = bench::Sized(8, 2);
const int TableElements = bench::Sized(384, 3);
const int ListedEntries = bench::Sized(1000, 3);
const int DialogElements = bench::Sized(10240, 4);
constexpr double OpenTargetMs = 300;
constexpr double GrowthTarget = 2.2;
constexpr double AddTargetMs = 30;
constexpr double DialogSetUpTargetMs = 300;
constexpr double DialogOkTargetMs = 200;
const int ValidatedObjects = bench::Sized(10000, 6);
const int ValidatedBlocks = bench::Sized(1000, 4);
constexpr int ValidatedTableElements = 8;
constexpr double ValidateTargetMs = 1000;
// The value the variable dialog is answered with.
constexpr const char* AnsweredValue = "7";

bool Report(const char* what, double milliseconds, double target)
{
    std::printf("%-58s %8.1f ms (median of %d; target %.0f ms)%s\n", what, milliseconds, Runs,
                target, milliseconds <= target ? "" : "  OVER");
    return bench::Met(milliseconds <= target);
}

// The names built by appending: GCC 12 at -O3 warns falsely of an overlap
// in a "literal" + string.
std::string ObjectName(char letter, int number)
{
    std::string name(1, letter);
    name += std::to_string(number);
    return name;
}
std::string VariableName(int index) { return ObjectName('V', index % StrategyVariables); }
std::string TableName(int index) { return ObjectName('T', index); }

// The engine «E» of the project, its strategy written into the folder.
void AddBenchEngine(TConProject& project, const testing_support::TempFolder& folder)
{
    using namespace testing_support;
    StrategyFixture strategy;
    for (int v = 0; v < StrategyVariables; ++v)
        strategy.AddObject(strategy_category::NumericVariables, VariableName(v), v + 1)
            .Int32(strategy_record::VariableKind, strategy_kind::Integer);
    for (int t = 0; t < 2 * FileTables; ++t)
        strategy.AddObject(strategy_category::NumericTables, TableName(t), StrategyVariables + t + 1)
            .Int32(strategy_record::VariableKind, strategy_kind::IntegerTable)
            .Int32(strategy_record::WidthOrLength, TableElements);
    TController* engine = project.ControllerList->AddNew("E");
    engine->GetStrategyFile()->SetPath(strategy.WriteIn(folder.Path(), "Line").c_str());
}

// The objects of the validator's engine «W»: the even ones Integer
// variables, the odd ones Integer tables.
std::string ValidatedName(int index) { return ObjectName(index % 2 == 0 ? 'N' : 'M', index); }

void AddValidatedEngine(TConProject& project, const testing_support::TempFolder& folder)
{
    using namespace testing_support;
    StrategyFixture strategy;
    for (int o = 0; o < ValidatedObjects; ++o) {
        if (o % 2 == 0)
            strategy.AddObject(strategy_category::NumericVariables, ValidatedName(o), o + 1)
                .Int32(strategy_record::VariableKind, strategy_kind::Integer);
        else
            strategy.AddObject(strategy_category::NumericTables, ValidatedName(o), o + 1)
                .Int32(strategy_record::VariableKind, strategy_kind::IntegerTable)
                .Int32(strategy_record::WidthOrLength, ValidatedTableElements);
    }
    TController* engine = project.ControllerList->AddNew("W");
    engine->GetStrategyFile()->SetPath(strategy.WriteIn(folder.Path(), "Checked").c_str());
}

// A download recipe of blocks spread over the engine's objects, by turns a
// variable's value and a table's elements.
std::string WriteValidatedRecipe(const testing_support::TempFolder& folder)
{
    std::string text;
    for (int b = 0; b < ValidatedBlocks; ++b) {
        const int object = b * (ValidatedObjects / ValidatedBlocks) / 2 * 2 + b % 2;
        if (object % 2 == 0) {
            text += "W:INTEGER.";
            text += ValidatedName(object);
            text += "\r\n";
            text += std::to_string(b);
            text += "\r\n\r\n";
            continue;
        }
        text += "W:Integer Table.";
        text += ValidatedName(object) + "\r\n";
        for (int e = 0; e < ValidatedTableElements; ++e) {
            text += std::to_string(e);
            text += ':';
            text += std::to_string(b + e);
            text += "\r\n";
        }
        text += "\r\n";
    }
    text += recipe_text::EndMarker;
    const std::string path = folder.In("Validated.rcp");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

bool TimeValidation(const testing_support::TempFolder& folder)
{
    const std::string path = WriteValidatedRecipe(folder);
    std::vector<double> checks;
    bool passed = true;
    for (int run = 0; run < Runs; ++run) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!bench::Check(file != nullptr, "the recipe file could not be opened"))
            return false;
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::string> messages = TRecipeValidator(true).Validate(file);
        checks.push_back(Milliseconds(start));
        std::fclose(file);
        if (messages != std::vector<std::string>{TRecipeValidator::SuccessText}) {
            std::printf("The validator's first message: %s\n", messages.front().c_str());
            passed = false;
        }
    }
    bench::Check(passed, "the validator found faults in a valid recipe");
    return Report("Validator on 1,000 blocks, strategy of 10,000 objects", Median(checks),
                  ValidateTargetMs)
        && passed;
}

// A download recipe of the tables and variables, times the factor.
std::string WriteRecipe(const testing_support::TempFolder& folder, int factor)
{
    std::string text;
    for (int t = 0; t < FileTables * factor; ++t) {
        text += "E:Integer Table." + TableName(t) + "\r\n";
        for (int e = 0; e < TableElements; ++e)
            text += std::to_string(e) + ":" + std::to_string(e * 3) + "\r\n";
        text += "\r\n";
    }
    for (int v = 0; v < FileVariables * factor; ++v)
        text += "E:INTEGER." + VariableName(v) + "\r\n" + std::to_string(v) + "\r\n\r\n";
    text += recipe_text::EndMarker;
    const std::string path = folder.In("Recipe" + std::to_string(factor) + ".rcp");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The editor opened on the file: its time, and the entries it read.
double OpenEditor(owl::TWindow& frame, const std::string& path, std::size_t& entries)
{
    TCreateRecipeFileDialog editor(&frame, path.c_str(), true);
    const double time = ShowDialog(editor);
    entries = editor.GetEntries().size();
    editor.Destroy(IDCANCEL);
    return time;
}

bool TimeOpening(owl::TWindow& frame, const testing_support::TempFolder& folder)
{
    const std::string single = WriteRecipe(folder, 1);
    const std::string twice = WriteRecipe(folder, 2);
    std::vector<double> singles, doubles;
    bool right = true;
    for (int run = 0; run < Runs; ++run) {
        std::size_t entries = 0;
        singles.push_back(OpenEditor(frame, single, entries));
        right = right && entries == std::size_t(FileTables + FileVariables);
        doubles.push_back(OpenEditor(frame, twice, entries));
        right = right && entries == std::size_t(2 * (FileTables + FileVariables));
    }
    bench::Check(right, "the editor did not read every block");
    const bool opened = Report("Editor on 4,096 values (1,024 variables, 8 tables)", Median(singles),
                               OpenTargetMs);
    const double growth = Median(doubles) / Median(singles);
    std::printf("%-58s %8.1f ms (x%.2f; target x%.1f)%s\n", "  twice the blocks", Median(doubles),
                growth, GrowthTarget, growth <= GrowthTarget ? "" : "  OVER");
    return opened && bench::Met(growth <= GrowthTarget) && right;
}

// Answers the variable dialog the moment it is set up and activated: a
// value, then OK. A CBT hook sees a few window events only; a hook on every
// message would add its own calls to each message the add sends, and so
// to the time measured.
LRESULT CALLBACK AnswerVariableDialog(int code, WPARAM wParam, LPARAM lParam)
{
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && GetDlgItem(window, IDE_RECIPE_VALUE) != nullptr) {
        SetDlgItemTextA(window, IDE_RECIPE_VALUE, AnsweredValue);
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Whether the entries hold the variable of the name with the answered
// value.
bool HoldsAnsweredVariable(const TRecipeEntryList& entries, const std::string& name)
{
    for (const auto& entry : entries)
        if (const auto* variable = dynamic_cast<const VarRecipeNode*>(entry.get());
            variable != nullptr && variable->name == name)
            return variable->value == AnsweredValue;
    return false;
}

bool TimeAdd(owl::TWindow& frame, const testing_support::TempFolder& folder)
{
    std::string text;
    for (int v = 0; v < ListedEntries; ++v)
        text += "E:INTEGER." + VariableName(v) + "\r\n1\r\n\r\n";
    const std::string path = folder.In("Listed.rcp");
    std::ofstream(path, std::ios::binary) << text;
    HHOOK hook = SetWindowsHookExA(WH_CBT, AnswerVariableDialog, nullptr, GetCurrentThreadId());
    std::vector<double> adds;
    bool right = true;
    for (int run = 0; run < Runs; ++run) {
        TCreateRecipeFileDialog editor(&frame, path.c_str(), true);
        ShowDialog(editor);
        const std::size_t before = editor.GetEntries().size();
        const auto start = std::chrono::steady_clock::now();
        editor.AddVariable(VariableName(ListedEntries));
        adds.push_back(Milliseconds(start));
        right = right && editor.GetEntries().size() == before + (ListedEntries < StrategyVariables ? 1 : 0)
            && HoldsAnsweredVariable(editor.GetEntries(), VariableName(ListedEntries));
        editor.Destroy(IDCANCEL);
    }
    UnhookWindowsHookEx(hook);
    bench::Check(right, "the add did not make its entry with the value answered");
    return Report("An add to 1,000 entries", Median(adds), AddTargetMs) && right;
}

bool TimeValuesDialog(owl::TWindow& frame)
{
    TableRecipeNode entry(0, 0, 0);
    for (int e = 0; e < DialogElements; ++e)
        entry.elements.try_emplace(e, e, std::to_string(e), e % 10 == 0 ? "tenth" : "");
    std::vector<double> setUps, oks;
    bool right = true;
    for (int run = 0; run < Runs; ++run) {
        TRecipeDataDialog dialog(&frame, recipe_text::IntegerTable, DialogElements - 1, entry);
        setUps.push_back(ShowDialog(dialog));
        const auto start = std::chrono::steady_clock::now();
        testing_support::Press(dialog, IDOK);
        oks.push_back(Milliseconds(start));
        right = right && !dialog.IsWindow() && entry.elements.size() == std::size_t(DialogElements);
    }
    bench::Check(right, "the values dialog lost elements");
    const bool setUp = Report("Table values dialog on 10,240 elements", Median(setUps), DialogSetUpTargetMs);
    const bool ok = Report("  OK", Median(oks), DialogOkTargetMs);
    return setUp && ok && right;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    const testing_support::TempFolder folder("recipe-editor-bench");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    AddBenchEngine(project, folder);
    owl::TFrameWindow frame(nullptr, "Recipe editor bench");
    if (!bench::Check(frame.Create(), "the frame could not be created (no display?)"))
        return benchRun.End();
    ShowWindow(frame.GetHandle(), SW_SHOW);
    bench::Step("the editor opened on a file");
    const bool opening = TimeOpening(frame, folder);
    bench::Step("an add to a long recipe");
    const bool add = TimeAdd(frame, folder);
    bench::Step("the table values dialog");
    const bool values = TimeValuesDialog(frame);
    // The validator's engine joins only now: its strategy, first in the
    // editor's sorted strategy box, would have the editor fill its 10,000
    // objects before reading each file.
    bench::Step("the validator on a long recipe");
    AddValidatedEngine(project, folder);
    const bool validated = TimeValidation(folder);
    return benchRun.End(opening && add && values && validated);
}

} // namespace recipe_editor_bench
