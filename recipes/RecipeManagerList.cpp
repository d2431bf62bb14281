/*
 * Treats the upload and the download slot table as one unit: cloning, comparing, streaming,
 * reporting and replacing tags each handle the two id counters where they matter and then hand the
 * work to the upload table and the download table, in that order. The slot work itself is done by
 * TManagerSlots; what is decided here is the order, the headings and the record's layout. The
 * pointer to the open project's list is also kept here, apart from any list object.
 */
#include "recipes/RecipeManagerList.h"

#include "foundation/text/HugeBuffer.h"
#include "tags/ReplaceTagReport.h"

namespace {

const owl::TStreamRegistration<TRecipeManagerList> RecipeManagerListRegistration;

// Nothing in the list's own destruction resets this pointer, so whoever set it must set null
// before deleting the list.
TRecipeManagerList* CurrentList = nullptr;

} // namespace

TRecipeManagerList* GetRecipeManagerList() { return CurrentList; }

void SetRecipeManagerList(TRecipeManagerList* list) { CurrentList = list; }

TRecipeManagerList* TRecipeManagerList::Clone() const
{
    // The new list starts with free slots and zero counters, and CopyFrom then fills it; the
    // caller owns the result.
    auto* copy = new TRecipeManagerList;
    copy->CopyFrom(this);
    return copy;
}

void TRecipeManagerList::CopyFrom(const TRecipeManagerList* source)
{
    if (source == nullptr || source == this)
        return;
    NextUploadId = source->NextUploadId;
    NextDownloadId = source->NextDownloadId;
    Uploads.CopyFrom(source->Uploads);
    Downloads.CopyFrom(source->Downloads);
}

bool TRecipeManagerList::IsEqual(const Object& other) const
{
    const auto* list = dynamic_cast<const TRecipeManagerList*>(&other);
    // The counters count as content: two lists with the same managers differ when one of them also
    // handed out id 3 and deleted that manager, since its counter then stands at 4 and the other's
    // at 3.
    return list != nullptr && list->NextUploadId == NextUploadId
        && list->NextDownloadId == NextDownloadId && Uploads.IsSameAs(list->Uploads)
        && Downloads.IsSameAs(list->Downloads);
}

bool TRecipeManagerList::HasUploadId(const TRecipeManager* manager) const
{
    // The match is by id, not by pointer, so a clone of a listed manager is found too. Uploads and
    // downloads count separately, and the first of each kind gets id 0, so ask the table of the
    // manager's own kind.
    return manager != nullptr && Uploads.SlotOfId(manager->GetId()) != NoSlot;
}

bool TRecipeManagerList::HasDownloadId(const TRecipeManager* manager) const
{
    return manager != nullptr && Downloads.SlotOfId(manager->GetId()) != NoSlot;
}

void TRecipeManagerList::AppendReport(THugeBufferW& report) const
{
    report.Append(FormatCountLine(L"\r\n\tUpload Recipe Managers (Total: %d)\r\n"
                                  L"\t======================\r\n",
                                  Uploads.Count())
                      .c_str());
    Uploads.AppendReports(report);
    report.Append(FormatCountLine(L"\r\n\tDownload Recipe Managers (Total: %d)\r\n"
                                  L"\t========================\r\n",
                                  Downloads.Count())
                      .c_str());
    Downloads.AppendReports(report);
}

void TRecipeManagerList::ReplaceTags(const TReplaceTagRequest& request) const
{
    // Must stay a named local: it lives until both tables are done, and its end clears the current
    // kind.
    const TReplaceTagReportKind kind(TReplaceTagReport::Recipe);
    Uploads.ReplaceTags(request, TReplaceTagReport::Recipe);
    Downloads.ReplaceTags(request, TReplaceTagReport::Recipe);
}

void TRecipeManagerList::Streamer::Write(owl::opstream& os) const
{
    const TRecipeManagerList& list = *Target();
    os.WriteWord32(list.NextUploadId);
    os.WriteWord32(list.NextDownloadId);
    os.WriteWord32(SlotCount);
    list.Uploads.Write(os);
    list.Downloads.Write(os);
}

// The i-th pointer of each run goes into slot i.
void TRecipeManagerList::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TRecipeManagerList& list = *Target();
    list.NextUploadId = is.ReadWord32();
    list.NextDownloadId = is.ReadWord32();
    // One stored count serves both runs of pointers, so it is checked once, before either table
    // reads.
    const int count = StoredSlotCount(is.ReadWord(), SlotCount);
    list.Uploads.Read(is, count);
    list.Downloads.Read(is, count);
}
