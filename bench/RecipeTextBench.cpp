// Times the recipe text at the sizes recipes reach: a recipe of 500 tables
// of 4,096 elements (Integer, Float, String and Integer 64 Tables in turn,
// a comment every 256 elements), 1,000 variables and 100 charts is
// rendered block by block (target 500 ms), written as a download recipe
// and parsed with the configurator's transfers, which send nothing
// (target 1 s), and written as an upload template and walked range by
// range (target 1 s). The same with twice the tables shows how each step
// grows (at most 2.2 times). Then a list of 512 recipe managers (256 of
// each kind, each with a trigger, a notification and its file-name tags)
// is cloned and compared with its clone (target 20 ms) and written to an
// object stream and read back (target 50 ms). Each step runs three times
// and reports its best run.
// Run by hand: daskel_bench.exe recipe_text_bench [folder]

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/Value.h"
#include "owl/ObjStream.h"
#include "recipes/RecipeEntries.h"
#include "recipes/RecipeManagerList.h"
#include "recipes/RecipeText.h"
#include "recipes/RecipeTransfers.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace recipe_text_bench {

namespace rtx = recipe_text;
using Clock = std::chrono::steady_clock;

// A smoke run keeps a table of each type, long enough for a comment and for
// the split of the String and Integer 64 Tables' writes.
const int TableCount = bench::Sized(500, 4);
const int ElementCount = bench::Sized(4096, 2100);
const int VariableCount = bench::Sized(1000, 3);
const int ChartCount = bench::Sized(100, 1);
constexpr int CommentEvery = 256;
const int Runs = bench::Repeats(3);
constexpr int EngineId = 7;
constexpr const char* EngineName = "PLANT";

constexpr double RenderTargetMs = 500.0;
constexpr double ParseTargetMs = 1000.0;
constexpr double WalkTargetMs = 1000.0;
constexpr double GrowthTarget = 2.2;
constexpr double CloneTargetMs = 20.0;
constexpr double StreamTargetMs = 50.0;

constexpr int TableTypes[] = {rtx::IntegerTable, rtx::FloatTable, rtx::StringTable,
                              rtx::Integer64Table};
constexpr int VariableTypes[] = {rtx::Integer, rtx::Float, rtx::String};

// The entries of one recipe, each with its object's names.
struct BenchRecipe {
    struct Table {
        TableRecipeNode Entry;
        int ItemType;
        std::string Name;
    };
    struct Variable {
        VarRecipeNode Entry;
        int ItemType;
    };
    struct Chart {
        ChartRecipeNode Entry;
        std::string Name;
    };
    std::vector<Table> Tables;
    std::vector<Variable> Variables;
    std::vector<Chart> Charts;
};

std::string ElementValue(int itemType, int index)
{
    switch (itemType) {
        case rtx::FloatTable:
            return std::to_string(index) + ".25";
        case rtx::StringTable:
            return "Step " + std::to_string(index);
        case rtx::Integer64Table:
            return std::to_string(4294967296LL * index + index);
        default:
            return std::to_string(index);
    }
}

BenchRecipe MakeRecipe(int tables)
{
    BenchRecipe recipe;
    recipe.Tables.reserve(static_cast<std::size_t>(tables));
    for (int t = 0; t < tables; ++t) {
        const int itemType = TableTypes[t % std::size(TableTypes)];
        BenchRecipe::Table table{TableRecipeNode(0, 0, static_cast<std::int16_t>(t)), itemType,
                                 "TABLE_" + std::to_string(t)};
        for (int index = 0; index < ElementCount; ++index)
            table.Entry.elements.emplace(
                index, RecipeTableElement(index, ElementValue(itemType, index),
                                          index % CommentEvery == 0 ? "batch step" : ""));
        recipe.Tables.push_back(std::move(table));
    }
    for (int v = 0; v < VariableCount; ++v)
        recipe.Variables.push_back(
            {VarRecipeNode(0, 0, "VAR_" + std::to_string(v), "set point", std::to_string(v)),
             VariableTypes[v % std::size(VariableTypes)]});
    for (int c = 0; c < ChartCount; ++c)
        recipe.Charts.push_back(
            {ChartRecipeNode(0, 0, static_cast<std::int16_t>(c)), "CHART_" + std::to_string(c)});
    return recipe;
}

// Every block's text, as the editor renders each entry it makes.
void RenderRecipe(BenchRecipe& recipe, bool upload)
{
    for (BenchRecipe::Table& table : recipe.Tables)
        RenderTableBlock(table.Entry, EngineName, table.ItemType, table.Name, upload);
    for (BenchRecipe::Variable& variable : recipe.Variables) {
        if (upload)
            variable.Entry.value.clear();
        RenderVariableBlock(variable.Entry, EngineName, variable.ItemType,
                            TVariableOrigin::NewRecipe);
    }
    for (BenchRecipe::Chart& chart : recipe.Charts)
        RenderChartBlock(chart.Entry, EngineName, chart.Name);
}

// The rendered blocks in file order, as Save writes them.
bool WriteRecipeFile(const BenchRecipe& recipe, const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const auto put = [out](const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); };
    for (const BenchRecipe::Table& table : recipe.Tables)
        put(table.Entry.text);
    for (const BenchRecipe::Variable& variable : recipe.Variables)
        put(variable.Entry.text);
    for (const BenchRecipe::Chart& chart : recipe.Charts)
        put(chart.Entry.text);
    put(rtx::EndMarker);
    return std::fclose(out) == 0;
}

// The download driver's loop: the run check, then per block its header,
// the value of a variable or chart, and the write of the block. The count
// of blocks read, or -1 for any refusal.
int ParseDownload(const std::string& path)
{
    const daskel::TFile recipeFile(path.c_str());
    TDownloadFileParser parser(nullptr, &recipeFile, nullptr, 0);
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return -1;
    parser.SetFile(file);
    int blocks = parser.CheckTableRanges() ? -1 : 0;
    while (blocks >= 0) {
        TQuelan200Tag tag;
        const int header = parser.ReadBlockHeader(tag);
        if (header == RecipeEndOfFile)
            break;
        TValue value;
        if (header != RecipeOk
            || (!rtx::IsTableType(tag.itemType) && parser.ReadValue(tag, value) != RecipeOk)) {
            blocks = -1;
            break;
        }
        const HRESULT sent = parser.LoadTableBlock(tag, nullptr);
        blocks = sent == RecipeEndOfBlock || sent == RecipeEndOfFile ? blocks + 1 : -1;
    }
    std::fclose(file);
    downloadInProgress = 0;
    return blocks;
}

// The upload driver's walk: the run check, then per block its header and
// its ranges, a variable's read. The count of ranges and values found, or
// -1 for any refusal.
int WalkUpload(const std::string& path, const std::string& destination)
{
    const daskel::TFile templateFile(path.c_str());
    const daskel::TFile destinationFile(destination.c_str());
    TUploader uploader(nullptr, &templateFile, &destinationFile, nullptr, false);
    std::FILE* file = std::fopen(path.c_str(), "r");
    std::FILE* out = std::fopen(destination.c_str(), "w");
    if (file == nullptr || out == nullptr) {
        if (file != nullptr)
            std::fclose(file);
        if (out != nullptr)
            std::fclose(out);
        return -1;
    }
    uploader.SetTemplate(file);
    uploader.SetOutput(out);
    int found = uploader.CheckTableRanges() ? -1 : 0;
    while (found >= 0) {
        TQuelan200Tag tag;
        const int header = uploader.ReadBlockHeader(tag);
        if (header == RecipeEndOfFile)
            break;
        if (header != RecipeOk) {
            found = -1;
            break;
        }
        std::string text;
        if (rtx::IsVariableType(tag.itemType) && uploader.ReadVariableValue(tag, text) == S_OK)
            ++found;
        for (;;) {
            uploader.SetRangeFirst(-1);
            const int last = uploader.ReadTableRange(tag);
            if (last == RecipeNoRange || last == -2)
                break;
            if (last < 0 || last == UploadFileInvalid) {
                found = -1;
                break;
            }
            ++found;
        }
    }
    std::fclose(file);
    std::fclose(out);
    return found;
}

// The best of Runs runs of step; a run that answers false fails the bench
// (-1).
double BestMs(const std::function<bool()>& step)
{
    double best = 1e30;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        if (!step())
            return -1;
        best = std::min(best, Milliseconds(start));
    }
    return best;
}

// The three recipe steps over a recipe of the given number of tables.
struct RecipeFigures {
    double Render = -1;
    double Parse = -1;
    double Walk = -1;
};

// Each step's best time, -1 for a step that failed or could not run.
RecipeFigures MeasureRecipe(int tables, const std::string& folder)
{
    const std::string download = folder + "\\RecipeBenchDownload.txt";
    const std::string upload = folder + "\\RecipeBenchUpload.txt";
    const std::string destination = folder + "\\RecipeBenchUploaded.txt";
    BenchRecipe recipe = MakeRecipe(tables);
    RecipeFigures figures;
    bench::Step("rendering the recipe");
    figures.Render = BestMs([&] {
        RenderRecipe(recipe, false);
        return true;
    });
    bench::Step("parsing the download recipe");
    if (WriteRecipeFile(recipe, download))
        figures.Parse = BestMs([&] { return ParseDownload(download) > 0; });
    bench::Step("walking the upload template");
    RenderRecipe(recipe, true);
    if (WriteRecipeFile(recipe, upload))
        figures.Walk = BestMs([&] { return WalkUpload(upload, destination) > 0; });
    for (const std::string& path : {download, upload, destination})
        DeleteFileA(path.c_str());
    return figures;
}

TQuelan200Tag* ManagerTag(const std::string& name)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = EngineId;
    tag->itemType = itInteger;
    tag->objectId = 1;
    tag->SetEngineName(EngineName);
    tag->SetName(name.c_str());
    return tag;
}

TRecipeManager* MakeManager(std::int32_t kind, int slot)
{
    auto* manager = new TRecipeManager;
    const std::wstring n = std::to_wstring(slot);
    manager->SetKind(kind);
    manager->GetName().Assign(((kind == TRecipeManager::Upload ? L"Upload " : L"Download ") + n).c_str(), 0);
    manager->SetId(static_cast<std::uint32_t>(slot));
    const std::string tagName = "BATCH_" + std::to_string(slot);
    manager->GetTrigger()->SetTag(ManagerTag(tagName + "_GO"));
    manager->GetTrigger()->Enable();
    TDynamicAttr* notification =
        manager->GetInterface()->GetOperatorAttr(TRecipeManager::NotificationKind, 0);
    notification->SetTag(ManagerTag(tagName + "_DONE"));
    notification->Enable();
    manager->GetUploadAttr().formatNameTag.reset(ManagerTag(tagName + "_FORMAT"));
    manager->GetUploadAttr().destNameTag.reset(ManagerTag(tagName + "_DEST"));
    manager->GetDownloadAttr().nameTag.reset(ManagerTag(tagName + "_FILE"));
    return manager;
}

void FillManagerList(TRecipeManagerList& list)
{
    for (int slot = 0; slot < TRecipeManagerList::SlotCount; ++slot) {
        list.AllocateUploadId();
        list.AllocateDownloadId();
        list.AddUpload(MakeManager(TRecipeManager::Upload, slot));
        list.AddDownload(MakeManager(TRecipeManager::Download, slot));
    }
}

bool CloneAndCompare(const TRecipeManagerList& list)
{
    const std::unique_ptr<TRecipeManagerList> copy(list.Clone());
    return copy->IsEqual(list) && list.IsEqual(*copy);
}

// One buffer is written and then read from its start: the step copies
// none of the stream's bytes (well over a megabyte) of its own.
bool WriteAndRead(const TRecipeManagerList& list)
{
    std::stringbuf buffer(std::ios_base::in | std::ios_base::out | std::ios_base::binary);
    {
        owl::opstream os(&buffer);
        os << static_cast<const TRecipeManagerList*>(&list);
        if (!os.Good())
            return false;
    }
    owl::ipstream is(&buffer);
    TRecipeManagerList* read = nullptr;
    is >> read;
    const std::unique_ptr<TRecipeManagerList> owned(read);
    return is.Good() && owned != nullptr && owned->IsEqual(list);
}

// A time beside its target; a failed step says so.
void Report(const char* what, double milliseconds, double target)
{
    if (milliseconds < 0)
        std::printf("%-46s    FAILED\n", what);
    else
        std::printf("%-46s %9.1f ms  (target %.0f ms)%s\n", what, milliseconds, target,
                    milliseconds <= target ? "" : "  OVER");
    std::fflush(stdout);
}

void ReportGrowth(const char* what, double single, double twice)
{
    const double ratio = single > 0 && twice > 0 ? twice / single : -1;
    std::printf("%-46s %9.2f x   (target %.1f x)%s\n", what, ratio, GrowthTarget,
                ratio >= 0 && ratio <= GrowthTarget ? "" : "  OVER");
    std::fflush(stdout);
}

bool Succeeded(const RecipeFigures& figures)
{
    return figures.Render >= 0 && figures.Parse >= 0 && figures.Walk >= 0;
}

// A step's figure against its target, as it counts for the run's result.
bool MetTarget(double figure, double target) { return bench::Met(figure <= target); }

int Main(int argc, char** argv)
{
    const bench::TBenchRun benchRun;
    const std::string folder = argc > 1 ? argv[1] : ".";
    const TFileVersionScope version(CurrentFormatVersion);
    TControllerList engines;
    auto* engine = new TController;
    engine->SetId(EngineId);
    engine->SetName(EngineName);
    engines.Add(engine);
    SetControllerList(&engines);

    std::printf("Recipe of %d tables of %d elements, %d variables, %d charts\n", TableCount,
                ElementCount, VariableCount, ChartCount);
    const RecipeFigures single = MeasureRecipe(TableCount, folder);
    Report("render", single.Render, RenderTargetMs);
    Report("download parse (transfers send nothing)", single.Parse, ParseTargetMs);
    Report("upload walk", single.Walk, WalkTargetMs);
    std::printf("Twice the tables\n");
    const RecipeFigures twice = MeasureRecipe(2 * TableCount, folder);
    ReportGrowth("render", single.Render, twice.Render);
    ReportGrowth("download parse", single.Parse, twice.Parse);
    ReportGrowth("upload walk", single.Walk, twice.Walk);

    std::printf("%d recipe managers\n", 2 * TRecipeManagerList::SlotCount);
    TRecipeManagerList list;
    FillManagerList(list);
    bench::Step("cloning and comparing the managers");
    const double cloned = BestMs([&] { return CloneAndCompare(list); });
    Report("clone and compare", cloned, CloneTargetMs);
    bench::Step("writing and reading the managers");
    const double streamed = BestMs([&] { return WriteAndRead(list); });
    Report("write and read", streamed, StreamTargetMs);
    SetControllerList(nullptr);

    const bool worked = bench::Check(Succeeded(single) && Succeeded(twice),
                                     "a recipe step was refused or could not run")
        & bench::Check(cloned >= 0, "the managers' clone differs from the list")
        & bench::Check(streamed >= 0, "the managers read back differ from the list");
    // Every target is passed through, so the run counts each one missed.
    const bool met = MetTarget(single.Render, RenderTargetMs) & MetTarget(single.Parse, ParseTargetMs)
        & MetTarget(single.Walk, WalkTargetMs) & MetTarget(twice.Render / single.Render, GrowthTarget)
        & MetTarget(twice.Parse / single.Parse, GrowthTarget)
        & MetTarget(twice.Walk / single.Walk, GrowthTarget) & MetTarget(cloned, CloneTargetMs)
        & MetTarget(streamed, StreamTargetMs);
    return benchRun.End(worked && met);
}

} // namespace recipe_text_bench
