/*
 * Rebuilds the item addresses of control-engine tags across a project's objects, looks for old tag
 * records in window files, and registers a window's trends with their managers. The walks over
 * windows, graphics, managers and logs lead down to RebuildTag, often through
 * RebuildObjectAddresses, which runs RebuildAttributeTagAddresses over an object's attribute
 * container. They test the current project's stop flag as they go, so a cancelled run ends between
 * objects and keeps what it has already rebuilt. Tags that cannot be built are reported to the
 * project as scanner errors.
 */
#include "project/ProjectWalks.h"

#include "trends/HistoricLog.h"

#include "alarms/AlarmPoint.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/RecipeFile.h"
#include "editor/ContentsReadHere.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessA.h"
#include "logs/FileAccessDOValue.h"
#include "owl/LongRun.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/ScannerProgress.h"
#include "recipes/RecipeManager.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TypeListCache.h"
#include "trends/SuperTrendMgr.h"
#include "trends/TrendMgr.h"
#include "trends/XYPlot.h"

#include <windows.h>

#include <cstring>
#include <memory>

namespace {

// Every this many attributes the walk lets the thread's messages through.
constexpr std::uint32_t PaceInterval = 50;

// The tag class's stream name, and where an old record differs from a
// current one: the byte 29 on from the name's start lies in the tag's data,
// behind the 13 characters of the name, its 4-byte class version and the
// first 12 bytes of the data.
constexpr char TagStreamName[] = "TQuelan200Tag";
// Index 7 of the stream name is its '2'. Together with the leading "TQu" it is all of the name
// that the scan compares.
constexpr std::size_t NameCheckOffset = 7;
constexpr std::size_t OldMarkOffset = 29;
// The bytes that must remain for the mark at offset 29 to be readable, and also the step past a
// record found to be current.
constexpr std::size_t RecordSpan = OldMarkOffset + 1;

std::uint32_t RebuiltTags = 0;
// Not reset between walks, so the pacing carries on from one object or window to the next.
std::uint32_t VisitedAttributes = 0;

// With no current project there is no flag to read, and the walks run on.
bool RegenerationStopped()
{
    return CurrentProject != nullptr && CurrentProject->StopScannerRegeneration != 0;
}

// Whether the builder builds no address now: the run was stopped, or the
// project is saved despite its engines' problems. A tag then keeps its
// address and is no error.
bool BuildsSkipped()
{
    return CurrentProject != nullptr
        && (CurrentProject->AddressBuildsSuppressed() || CurrentProject->SaveDespiteEngineProblems());
}

// What the command's long run serves (its progress box's Cancel, paints);
// nothing else runs in the pause.
void LetMessagesThroughAndPause()
{
    owl::TLongRun::LetMessagesThrough();
    Sleep(1);
}

// The engine list is asked first, by id; the name held by the tag serves when there is no list or
// no engine in it has that id.
std::string EngineNameOf(const TQuelan200Tag& tag)
{
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(tag.engineId) : nullptr;
    return engine != nullptr ? engine->GetName() : tag.GetEngineName();
}

void ReportUnbuiltTag(const TQuelan200Tag& tag)
{
    // The cast gives null for no project or one of another class, and the error is then dropped.
    if (auto* project = dynamic_cast<TConProject*>(CurrentProject))
        project->AddIOScannerError("Cannot build the scanner item address of tag \""
                                   + std::string(tag.GetName()) + "\" of control engine \""
                                   + EngineNameOf(tag) + "\"");
}

// To rebuild a tag: a control-engine tag builds its item address.
void RebuildTag(TTag* tag)
{
    // A null tag or one of another class fails the cast, so callers may pass an empty pointer. The
    // order of the tests matters: BuildsSkipped() comes before the build so that none is
    // attempted, and IsConfigured() comes after it so that an unconfigured tag is still tried but
    // its failure is not reported.
    auto* engineTag = dynamic_cast<TQuelan200Tag*>(tag);
    if (engineTag != nullptr && !BuildsSkipped() && !engineTag->BuildItemAddress()
        && engineTag->IsConfigured())
        ReportUnbuiltTag(*engineTag);
}

void RebuildObjectAddresses(const TDynamicObjectBase& object)
{
    // An object without an attribute container has nothing to rebuild here.
    if (const TDynObjInterface* container = object.GetInterface())
        container->ForEachObject(RebuildAttributeTagAddresses, nullptr);
}

// The tags an attribute names its recipe or its appended argument by.
void RebuildSourceTags(TDynamicAttr& attr)
{
    if (auto* application = dynamic_cast<TDynAttrApplication*>(&attr)) {
        if (application->appendTag && application->appendTag->IsConfigured())
            RebuildTag(application->appendTag.get());
    } else if (auto* upload = dynamic_cast<TDynAttrUploadRecipe*>(&attr)) {
        // An upload has two names with separate sources. Each tag is rebuilt only when its own
        // source is rnsTolvinString, since otherwise the name does not come from the tag.
        if (upload->formatNameSource == rnsTolvinString)
            RebuildTag(upload->formatNameTag.get());
        if (upload->destNameSource == rnsTolvinString)
            RebuildTag(upload->destNameTag.get());
    } else if (auto* download = dynamic_cast<TDynAttrDownloadRecipe*>(&attr)) {
        if (download->nameSource == rnsTolvinString)
            RebuildTag(download->nameTag.get());
    }
}

bool IsNamedEngineTag(const TTag* tag)
{
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    return engineTag != nullptr && engineTag->HasName();
}

// The tags of the SuperTrend's 17 pen slots that are control-engine tags
// with a name.
void RebuildPenTags(const TSuperTrend& trend)
{
    // The bound is inclusive: slot PenCount is visited as well, one slot more than the count
    // itself.
    for (int slot = 0; slot <= TSuperTrend::PenCount; ++slot)
        if (TTag* tag = trend.GetPen(slot).GetTag(); IsNamedEngineTag(tag))
            RebuildTag(tag);
}

// The tags of a table's columns that are configured control-engine tags.
// The columns are the table's own, outside its attribute container.
void RebuildTableAddresses(const TTable& table)
{
    for (int slot = 0; slot < TTable::SlotCount; ++slot)
        if (const TTableDynAttr* column = table.GetTableDynAttr(slot))
            if (IsConfiguredEngineTag(column->GetTag()))
                RebuildTag(column->GetTag());
}

} // namespace

std::uint32_t RebuiltTagCount() { return RebuiltTags; }

void ResetRebuiltTagCount() { RebuiltTags = 0; }

// Accepts every target; neither argument is looked at.
bool CheckSaveTarget(const daskel::TFile&, int) { return true; }

bool FileHasUnicodeMark(const daskel::TFile& path)
{
    const HANDLE file = CreateFileA(path.GetPath(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    unsigned char mark[2] = {};
    DWORD read = 0;
    // ReadFile also succeeds at the end of a file, so the count must be tested: an empty or
    // one-byte file has no mark.
    const bool marked = ReadFile(file, mark, sizeof mark, &read, nullptr) != 0
        && read == sizeof mark && mark[0] == 0xFF && mark[1] == 0xFE;
    CloseHandle(file);
    return marked;
}

// Looks for a record whose mark byte is ',' or '-' and stops at the first. A name at position 100
// has its mark at 129; if that is neither value, the search resumes at 130. A match with fewer
// than 30 bytes left is not examined, so a 29-byte buffer gives false. Null bytes give false too.
bool ScanForOldTagRecords(const unsigned char* bytes, std::size_t length)
{
    std::size_t position = 0;
    while (bytes != nullptr && position + RecordSpan <= length) {
        const unsigned char* at = bytes + position;
        const bool named = std::memcmp(at, TagStreamName, 3) == 0
            && at[NameCheckOffset] == TagStreamName[NameCheckOffset];
        if (!named) {
            ++position;
            continue;
        }
        if (at[OldMarkOffset] == ',' || at[OldMarkOffset] == '-')
            return true;
        position += RecordSpan;
    }
    return false;
}

// Answers true when the file cannot be examined, so a failure counts as old records. That includes
// a file already open elsewhere, because the open asks for no sharing, and an empty file, which
// Windows refuses to map.
bool WindowFileHasOldTagRecords(const char* path)
{
    const HANDLE file =
        CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return true;
    bool old = true;
    LARGE_INTEGER size = {};
    const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping != nullptr) {
        const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        // The length comes from the file, as a view carries none; if the size cannot be read, the
        // answer stays true.
        if (view != nullptr && GetFileSizeEx(file, &size) != 0)
            old = ScanForOldTagRecords(static_cast<const unsigned char*>(view),
                                       static_cast<std::size_t>(size.QuadPart));
        if (view != nullptr)
            UnmapViewOfFile(view);
        CloseHandle(mapping);
    }
    CloseHandle(file);
    return old;
}

void OpenErrorFileInNotepad(const std::string& path)
{
    if (!StartNotepad(path))
        ShowMessageBox(nullptr, "Cannot open error file in Notepad.", ApplicationName(),
                       MB_OK | MB_ICONEXCLAMATION);
}

// The table is the project's type-list cache; the lists in it stay the
// strategy manager's, which loaded them and frees them.
void ReleaseStrategyCache()
{
    if (TTypeListCache* cache = GetTypeListCache())
        cache->Clear();
}

// The callback for an object's attribute container. Null and disabled attributes are passed over
// entirely, without counting towards the pacing.
void RebuildAttributeTagAddresses(TDynamicAttr* attr, void*)
{
    if (attr == nullptr || attr->IsEnabled() == 0 || RegenerationStopped())
        return;
    RebuildSourceTags(*attr);
    if (IsNamedEngineTag(attr->GetTag())) {
        // Counts named engine tags that are an attribute's own tag. Source tags, pens and table
        // columns are rebuilt without being counted, and the count rises even if the build is
        // skipped or fails.
        ++RebuiltTags;
        RebuildTag(attr->GetTag());
    }
    // The old value is tested, so the pause comes at the 1st, 51st and 101st attribute visited,
    // and so on.
    if (VisitedAttributes++ % PaceInterval == 0)
        LetMessagesThroughAndPause();
}

// The guarded way into RebuildObjectAddresses for callers that may have no holder.
void RebuildHolderAddresses(const TDynamicObjectBase* holder)
{
    if (holder != nullptr && !RegenerationStopped())
        RebuildObjectAddresses(*holder);
}

void RebuildAlarmPointAddresses(TAlarmPoint* point, void*)
{
    // The point builds its own tags and returns those that failed, each of which is reported. The
    // call is therefore left out while builds are skipped, when a kept address is no error.
    if (point == nullptr || BuildsSkipped())
        return;
    for (const TQuelan200Tag* tag : point->BuildTagAddresses())
        ReportUnbuiltTag(*tag);
}

void RebuildApplicationManagerAddresses(TApplicationManager* manager, void*)
{
    if (manager == nullptr || RegenerationStopped())
        return;
    RebuildObjectAddresses(*manager);
    // Only the append tag of the manager's application is rebuilt here, directly, so whether that
    // attribute is enabled plays no part.
    const TDynAttrApplication& application = manager->GetApplication();
    if (application.appendTag && application.appendTag->IsConfigured())
        RebuildTag(application.appendTag.get());
}

void RebuildRecipeManagerAddresses(TRecipeManager* manager, void*)
{
    if (manager == nullptr || RegenerationStopped())
        return;
    RebuildObjectAddresses(*manager);
    // Called directly rather than through the attribute callback, so both attributes are handled
    // even when disabled and add nothing to the counts.
    RebuildSourceTags(manager->GetUploadAttr());
    RebuildSourceTags(manager->GetDownloadAttr());
}

void RebuildLogFileNameTag(const TFileAccess& log)
{
    // The tag matters only when the log takes its file name from it.
    if (!RegenerationStopped() && log.fileNameSource == lfFromString)
        RebuildTag(log.fileNameTag.get());
}

void RebuildHistoricLogAddresses(const THistoricLog* log)
{
    if (log == nullptr)
        return;
    // No stop test is needed here, as both calls make their own.
    RebuildHolderAddresses(log);
    RebuildLogFileNameTag(log->GetLogFile());
}

void RebuildSuperTrendAddresses(const TSuperTrend* trend)
{
    if (trend == nullptr || RegenerationStopped())
        return;
    RebuildPenTags(*trend);
    // A trend without a log file has only its pens rebuilt.
    if (const TFileAccessA* log = trend->GetLogFile())
        RebuildHolderAddresses(log->GetValueHolder());
}

// The X and Y tags of each pen of an XY plot that are configured
// control-engine tags.
void RebuildXYPlotAddresses(const TXYPlot& plot)
{
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
        // A pen without an X value is passed over whole, its Y value included.
        if (plot.GetPenXValue(pen) == nullptr)
            continue;
        for (const TXYValue* value : {plot.GetPenXValue(pen), plot.GetPenYValue(pen)}) {
            TTag* tag = value != nullptr ? value->GetTag() : nullptr;
            if (IsConfiguredEngineTag(tag))
                RebuildTag(tag);
        }
    }
}

void RebuildGraphicAddresses(TGraphic* graphic, void* user)
{
    if (graphic == nullptr || RegenerationStopped())
        return;
    RebuildObjectAddresses(*graphic);
    // A picture hands each member back to this function, so a table inside a picture inside
    // another is still reached. The kinds below hold tags outside their attribute container, which
    // the call above does not see.
    if (graphic->IsA() == TypeId::TPicture)
        static_cast<const TPicture*>(graphic)->ForEach(RebuildGraphicAddresses, user);
    else if (const auto* superTrend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend))
        RebuildPenTags(*superTrend);
    else if (const auto* plot = OfType<TXYPlot>(graphic, TypeId::TXYPlot))
        RebuildXYPlotAddresses(*plot);
    else if (const auto* table = OfType<TTable>(graphic, TypeId::TTable))
        RebuildTableAddresses(*table);
    else if (const auto* combo = dynamic_cast<const TDACombo*>(graphic))
        for (int index = 0; index < combo->GetItemCount(); ++index)
            RebuildObjectAddresses(*combo->GetItem(index));
}

void RebuildWindowAddresses(TMMIDrawWindow* window, TScannerProgressBox* box)
{
    if (window == nullptr || RegenerationStopped())
        return;
    {
        // The block ends the wait cursor and the strategy hold before the closing pause lets
        // messages through.
        const TWaitCursor wait;
        // Each engine's definition is read once for the window, not once
        // for each of its tags.
        const TStrategyHold strategies;
        // A window of another class gets no walk, only the pause.
        if (window->IsA() == TypeId::TConDrawWindow) {
            TContentsReadHere contents(*window);
            if (box != nullptr)
                box->SetStatusTextW(window->GetCaptionW());
            if (const TPicture* graphics = window->GetContents())
                graphics->ForEach(RebuildGraphicAddresses, nullptr);
            // The picture taken from the window is used only before this point.
            contents.Release();
        }
    }
    LetMessagesThroughAndPause();
}

// Run for each engine with failed pointing to a bool, which must not be null and should start as
// false. The first engine without type lists sets it, and later calls then return at once. A
// stopped run leaves it as it was, so false does not prove that every engine was checked.
void CheckEngineStrategy(TController* engine, void* failed)
{
    bool& failure = *static_cast<bool*>(failed);
    if (engine == nullptr || failure || RegenerationStopped())
        return;
    TStrategyMgr* manager = GetStrategyMgr();
    TStrategyTypeLists* lists =
        manager != nullptr ? manager->GetTypeLists(engine->GetId(), nullptr, false, false) : nullptr;
    if (lists == nullptr) {
        failure = true;
        return;
    }
    if (TTypeListCache* cache = GetTypeListCache())
        cache->Set(engine->GetId(), lists);
}

// Stops at the first file that answers true, which may also be one that could not be opened. A
// folder with no matching files gives false.
bool TConProject::WindowFilesNeedTagConversion() const
{
    const std::string folder = GetFolder();
    for (const std::string& name : FilesMatching(folder, "*.w*"))
        if (WindowFileHasOldTagRecords((folder + "\\" + name).c_str()))
            return true;
    return false;
}

void TConProject::RegisterWindowTrends(TMMIDrawWindow* window)
{
    if (window == nullptr || TrendMgr.get() == nullptr)
        return;
    const int windowId = window->GetWindowId();
    // Every member visited is passed on with the window's id, without a test of its type here. The
    // manager is used unchecked, relying on the null test above.
    auto registerTrend = [this, windowId](TGraphic* graphic) {
        TrendMgr->RegisterGraphic(graphic, windowId);
    };
    VisitMembers(window->GetContents(), registerTrend);
}

void TConProject::RegisterWindowSuperTrends(TMMIDrawWindow* window)
{
    if (window == nullptr || SuperTrendMgr.get() == nullptr)
        return;
    const int windowId = window->GetWindowId();
    // Works as in RegisterWindowTrends, but with the SuperTrend manager, so a project holding just
    // one of the two managers still gets that one filled.
    auto registerSuperTrend = [this, windowId](TGraphic* graphic) {
        SuperTrendMgr->RegisterGraphic(graphic, windowId);
    };
    VisitMembers(window->GetContents(), registerSuperTrend);
}
