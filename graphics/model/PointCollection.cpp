/*
 * Keeps a list of owned points, converts it to the flat POINT array on request, and streams it in
 * and out. Every way in passes ownership to a unique_ptr, while the removing methods release it
 * again and leave the point with the caller; only deleting and assigning destroy points. Capacity
 * is counted in blocks that grow but never shrink, and the array catches up with it in GetPoints.
 * Reading first settles which of two layouts an older stream uses, remembers that with the stream,
 * and then appends the points.
 */
#include "graphics/model/PointCollection.h"

#include "foundation/streams/FileVersion.h"
#include "owl/OwnedPointer.h"

#include <algorithm>

namespace {

const owl::TStreamRegistration<TPointCollection> PointCollectionRegistration;

// Files from this version on hold every point list in the object form.
constexpr const char* ObjectFormVersion = "A8.2c";

// The key of the per-stream form note.
const char FormNoteKey = 0;

// Looks at the bytes 4 and 5 behind the read position without taking them:
// a pointer tag 2 and the '[' of an object record mean the object form.
TPointListForm DetectForm(owl::ipstream& is)
{
    constexpr int LookAhead = 6;
    std::streambuf* buffer = is.Buffer();
    const auto here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here == std::streampos(-1)) {
        is.SetState(owl::pstream::failbit);
        return TPointListForm::Unknown;
    }
    char bytes[LookAhead] = {};
    const std::streamsize got = buffer->sgetn(bytes, LookAhead);
    // The look-ahead must be undone exactly, or the list would be read from six bytes too far on.
    if (buffer->pubseekpos(here, std::ios_base::in) != here) {
        is.SetState(owl::pstream::failbit);
        return TPointListForm::Unknown;
    }
    // Fewer than six bytes left also means Raw, since the two marker bytes cannot both be there.
    return got == LookAhead && bytes[4] == 0x02 && bytes[5] == 0x5B ? TPointListForm::Object
                                                                    : TPointListForm::Raw;
}

} // namespace

TPointListForm PointListForm(const owl::ipstream& is)
{
    // The address of FormNoteKey identifies the note; its value plays no part.
    return static_cast<TPointListForm>(is.ReaderNote(&FormNoteKey));
}

void SetPointListForm(owl::ipstream& is, TPointListForm form)
{
    is.SetReaderNote(&FormNoteKey, static_cast<int>(form));
}

TPointCollection::TPointCollection() = default;

TPointCollection::TPointCollection(owl::streamable_init) : TPointCollection() {}

TPointCollection::~TPointCollection() = default;

TPointCollection* TPointCollection::Clone() const
{
    auto* copy = new TPointCollection;
    copy->Assign(this);
    return copy;
}

void TPointCollection::Take(TMMIPoint* point)
{
    if (point != nullptr)
        Points.emplace_back(point);
}

TMMIPoint* TPointCollection::Detach(int index)
{
    // release has to come before erase, which would otherwise delete the point being handed out.
    // The index is not checked here, so callers must do that first.
    TMMIPoint* point = Points[static_cast<std::size_t>(index)].release();
    Points.erase(Points.begin() + index);
    return point;
}

void TPointCollection::Add(TMMIPoint* point)
{
    Modified = true;
    Take(point);
    // With one block, the 1025th point makes 1025 > 1024, and GetPoints then raises Blocks to 2
    // and the array to 2048 entries.
    if (Points.size() > static_cast<std::size_t>(Blocks) * BlockPoints)
        GetPoints();
}

TMMIPoint* TPointCollection::First() const
{
    return Points.empty() ? nullptr : Points.front().get();
}

TMMIPoint* TPointCollection::Last() const { return Points.empty() ? nullptr : Points.back().get(); }

void TPointCollection::OffsetAll(const TMMIPoint* delta)
{
    for (const auto& point : Points)
        point->Offset(delta);
}

void TPointCollection::FitBlocks()
{
    const std::size_t count = Points.size();
    // Rounds up to whole blocks: 2049 points give (2049 + 1023) / 1024 = 3.
    if (count > static_cast<std::size_t>(Blocks) * BlockPoints)
        Blocks = static_cast<int>((count + BlockPoints - 1) / BlockPoints);
}

void TPointCollection::Reserve(int count)
{
    if (count <= 0)
        return;
    Points.reserve(static_cast<std::size_t>(count));
    // Only the block count is raised here, and a smaller request never lowers it; the array itself
    // still waits for GetPoints.
    Blocks = std::max(Blocks, (count + BlockPoints - 1) / BlockPoints);
}

POINT* TPointCollection::GetPoints()
{
    FitBlocks();
    const std::size_t capacity = static_cast<std::size_t>(Blocks) * BlockPoints;
    // The storage is replaced only when the capacity has changed, which is when pointers returned
    // earlier become invalid.
    if (PointArray.size() != capacity)
        PointArray.assign(capacity, POINT{});
    // Only the first GetCount() entries are written, so a caller must pass that count along with
    // the array.
    for (std::size_t i = 0; i < Points.size(); ++i)
        PointArray[i] = {Points[i]->X, Points[i]->Y};
    return PointArray.data();
}

// GetPoints copies the coordinates afresh on every call, so the array need
// not be made here.
void TPointCollection::RefreshPoints()
{
    FitBlocks();
    Modified = false;
}

int TPointCollection::Append(TMMIPoint* point)
{
    Modified = true;
    Take(point);
    return GetCount();
}

void TPointCollection::RemoveAt(int index)
{
    // The mark is set before the index is checked, so a call that removes nothing still marks the
    // list.
    Modified = true;
    if (index >= 0 && index < GetCount())
        Detach(index);
}

void TPointCollection::InsertAt(int index, TMMIPoint* point)
{
    Modified = true;
    if (point != nullptr && index >= 0 && index <= GetCount())
        Points.emplace(Points.begin() + index, point);
}

void TPointCollection::SetAt(int index, const TMMIPoint* point)
{
    Modified = true;
    if (TMMIPoint* own = At(index); own != nullptr)
        own->Assign(point);
}

void TPointCollection::Remove(TMMIPoint* point)
{
    Modified = true;
    if (const int index = IndexOf(point); index >= 0)
        RemoveAt(index);
}

void TPointCollection::RemoveUnmarked(TMMIPoint* point)
{
    // Calls Detach directly because RemoveAt would set the mark. As there, the point is not
    // deleted and belongs to the caller afterwards.
    if (const int index = IndexOf(point); index >= 0)
        Detach(index);
}

void TPointCollection::DeleteAll()
{
    Modified = true;
    DeleteAllUnmarked();
}

void TPointCollection::DeleteAllUnmarked() { Points.clear(); }

void TPointCollection::Assign(const TPointCollection* other)
{
    if (other == nullptr || other == this)
        return;
    // Points both lists have are overwritten in place, so pointers to them stay valid. Going from
    // 5 points to 3 keeps the first three objects and deletes the last two; going from 3 to 5
    // clones two.
    const std::size_t common = std::min(Points.size(), other->Points.size());
    for (std::size_t i = 0; i < common; ++i)
        Points[i]->Assign(other->Points[i].get());
    for (std::size_t i = common; i < other->Points.size(); ++i)
        Points.emplace_back(other->Points[i]->Clone());
    Points.resize(other->Points.size());
    Modified = false;
}

TMMIPoint* TPointCollection::At(int index) const
{
    return index >= 0 && index < GetCount() ? Points[static_cast<std::size_t>(index)].get()
                                            : nullptr;
}

int TPointCollection::IndexOf(const TMMIPoint* point) const
{
    const auto found = std::find_if(Points.begin(), Points.end(),
                                    [point](const auto& own) { return own.get() == point; });
    return found != Points.end() ? static_cast<int>(found - Points.begin()) : -1;
}

//
// Streams
//

void TPointCollection::Streamer::Write(owl::opstream& os) const
{
    // Writes the layout that ReadObjectForm expects; the raw form is only ever read.
    os << Target()->GetCount();
    for (const auto& point : Target()->Points)
        os << static_cast<const TMMIPoint*>(point.get());
}

// The points read are appended to the list.
void TPointCollection::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPointCollection& points = *Target();
    if (CompareFileVersion(ObjectFormVersion) != fvOlder) {
        points.ReadObjectForm(is);
    } else {
        TPointListForm form = PointListForm(is);
        // Detection needs the read position to be at the start of a list, so it runs before
        // anything of this list is taken. Later lists of the same stream find the stored form and
        // skip it.
        if (form == TPointListForm::Unknown && is.Good()) {
            form = DetectForm(is);
            SetPointListForm(is, form);
        }
        if (form == TPointListForm::Raw)
            points.ReadRawForm(is);
        else
            points.ReadObjectForm(is);
    }
    points.Modified = false;
}

// The count, then each point as an object pointer.
void TPointCollection::ReadObjectForm(owl::ipstream& is)
{
    const owl::uint32 count = is.ReadWord();
    // The count comes from the file, so it is checked against the stream before the loop relies on
    // it.
    if (!is.Holds(count))
        return;
    // Take drops null pointers, so the list can gain fewer points than the count says.
    for (owl::uint32 i = 0; i < count && is.Good(); ++i)
        Take(owl::ReadOwnedPointer<TMMIPoint>(is).release());
}

// The count and two unused words, then the points as pairs of 32-bit
// coordinates.
void TPointCollection::ReadRawForm(owl::ipstream& is)
{
    constexpr owl::uint64 RawPointSize = 8;
    const owl::uint32 count = is.ReadWord();
    is.ReadWord();
    is.ReadWord();
    // Each point takes two 32-bit coordinates, so a count of 3 needs 24 bytes.
    if (!is.Holds(count, RawPointSize))
        return;
    for (owl::uint32 i = 0; i < count && is.Good(); ++i) {
        const int x = static_cast<int>(is.ReadWord32());
        const int y = static_cast<int>(is.ReadWord32());
        // Checked after both reads, so that a pair cut off by the end of the data adds no point.
        if (is.Good())
            Points.push_back(std::make_unique<TMMIPoint>(x, y));
    }
}
