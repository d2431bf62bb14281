/*
 * Implements an ordered list of owned alarm points guarded by one mutex, with an id index and a
 * pointer set kept beside it. Public methods take Lock, while the private helpers PositionOfId,
 * IndexPositions, ListPoints and FoundAt expect it held; the mutex is not recursive, so code
 * holding it must call the helpers and not the public lookups. Copying and reading build a
 * complete new list first and then install it through ListPoints. Tag values go from QueueTagValue
 * through PointForValue to a worker thread that the first accepted value starts.
 */
#include "alarms/AlarmPointDataBase.h"

#include "alarms/StoredCount.h"
#include "foundation/text/Value.h"
#include "owl/OwnedPointer.h"
#include "owl/SameObjects.h"
#include "owl/Thread.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <utility>

namespace {

const owl::TStreamRegistration<TAlarmPointDataBase> AlarmPointDataBaseRegistration;

// Not owned. It changes only in SetAlarmPointDataBase, which the destructor calls with null when
// the installed database goes away.
TAlarmPointDataBase* CurrentPointDataBase = nullptr;

// Whether two of the limits that take part are equal.
template <typename T>
bool HasEqualLimits(const std::array<T, TAlarmPoint::LimitCount>& limits, T absent)
{
    // The inner loop starts after i, so no limit meets itself and each pair is tested once. With
    // 90, absent, 90, absent the pair 0 and 2 answers true; the two absent marks do not count as
    // equal.
    for (std::size_t i = 0; i < limits.size(); ++i)
        for (std::size_t j = i + 1; j < limits.size(); ++j)
            if (limits[i] != absent && limits[i] == limits[j])
                return true;
    return false;
}

// The level of each limit: HiHi, Hi, Lo, LoLo skip Normal.
constexpr std::array<int, TAlarmPoint::LimitCount> LevelOfLimit = {
    TAlarmPoint::HiHiLevel, TAlarmPoint::HiLevel, TAlarmPoint::LoLevel, TAlarmPoint::LoLoLevel};

// The point's limits that take part in the comparison: the constant limit
// of each enabled level that does not compare with its limit tag, else the
// absent mark.
template <typename T>
std::array<T, TAlarmPoint::LimitCount>
ComparedLimits(const TAlarmPoint& point, const std::array<T, TAlarmPoint::LimitCount>& constants,
               T absent)
{
    std::array<T, TAlarmPoint::LimitCount> limits{};
    const TAlarmPoint::TSettings& settings = point.Settings;
    for (std::size_t limit = 0; limit < limits.size(); ++limit) {
        // Two index spaces meet here: LevelEnabled is indexed by level, so it goes through
        // LevelOfLimit, while UseLimitTag and the constants are indexed by limit.
        const bool compared = settings.LevelEnabled[std::size_t(LevelOfLimit[limit])] != 0
            && settings.UseLimitTag[limit] == 0;
        limits[limit] = compared ? constants[limit] : absent;
    }
    return limits;
}

// Answers true whenever there is nothing to compare: another point type, no tag, or a tag that is
// neither integer nor float. On an integer tag, HiHi and Hi both enabled with the constant 90 give
// false; if Hi takes its limit from a tag, its 90 becomes the absent mark and the answer is true.
bool HasDistinctLimits(const TAlarmPoint& point)
{
    if (point.GetType() != TAlarmPointState::ValueType || point.GetTag() == nullptr)
        return true;
    // Starting from vtNull means that a type left unset matches neither branch below and the point
    // passes.
    TValueType type = vtNull;
    point.GetTag()->GetValueType(type);
    const TAlarmPoint::TSettings& settings = point.Settings;
    if (type == vtInteger)
        return !HasEqualLimits(
            ComparedLimits(point, settings.IntLimits, TAlarmPointDataBase::AbsentIntLimit),
            TAlarmPointDataBase::AbsentIntLimit);
    if (type == vtFloat)
        return !HasEqualLimits(
            ComparedLimits(point, settings.FloatLimits, TAlarmPointDataBase::AbsentFloatLimit),
            TAlarmPointDataBase::AbsentFloatLimit);
    return true;
}

// A point read without a name takes its value tag's item name, when the tag
// is a control-engine tag that has one, else "NoName_" and its position in
// the file, which no other point of the file has and every read of the file
// gives it again. Leading line breaks go.
void NameReadPoint(TAlarmPoint& point, int position)
{
    if (point.Name.Length() == 0) {
        // The cast gives null both for a point without a tag and for a tag of another class, so
        // both fall through to the generated name.
        const auto* tag = dynamic_cast<const TQuelan200Tag*>(point.GetTag());
        const char* tagName = tag != nullptr ? tag->GetName() : nullptr;
        TVantikStringW name;
        if (tagName != nullptr && tagName[0] != '\0') {
            name = TVantikStringW(tagName);
        } else {
            wchar_t text[32];
            // The position is written in hexadecimal: the 26th point of the file becomes
            // NoName_1a.
            std::swprintf(text, 32, L"NoName_%x", static_cast<unsigned>(position));
            name = TVantikStringW(text);
        }
        // Only a name made here is cut; a stored name keeps its length. A tag name of 600
        // characters loses its last 89.
        if (name.Length() > TAlarmPointDataBase::GeneratedNameLimit)
            name.RemoveLast(name.Length() - TAlarmPointDataBase::GeneratedNameLimit);
        point.Name = name;
    }
    const wchar_t* text = TextOrEmpty(point.Name);
    int lineBreaks = 0;
    while (text[lineBreaks] == L'\n' || text[lineBreaks] == L'\r')
        ++lineBreaks;
    if (lineBreaks > 0)
        point.Name = TVantikStringW(text + lineBreaks);
}

} // namespace

TAlarmPointDataBase* GetAlarmPointDataBase() { return CurrentPointDataBase; }

// The three registrations change together, so that graphics, value holders and attributes work
// with the same database. Null clears all three. Ownership stays with the caller.
void SetAlarmPointDataBase(TAlarmPointDataBase* database)
{
    CurrentPointDataBase = database;
    SetTagValueSink(database);
    SetAlarmPointDirectory(database);
}

TAlarmPointDataBase::TAlarmPointDataBase() = default;

TAlarmPointDataBase::TAlarmPointDataBase(owl::streamable_init) : TAlarmPointDataBase() {}

TAlarmPointDataBase::~TAlarmPointDataBase()
{
    // A database that is not the installed one, such as a clone, must leave the installed one
    // registered when it is deleted.
    if (CurrentPointDataBase == this)
        SetAlarmPointDataBase(nullptr);
    // Null when no value for a known point was ever queued, and then there is nothing to wait for.
    if (ValueThread != nullptr) {
        ValueThread->RequestStop();
        WaitForSingleObject(ValueThread->AlarmThreadDoneEvent(), ValueThreadStopWaitMs);
        ValueThread.reset();
    }
    Points.clear();
}

bool TAlarmPointDataBase::IsEqual(const Object& other) const
{
    const auto* database = dynamic_cast<const TAlarmPointDataBase*>(&other);
    return database != nullptr && IsEqual(*database);
}

bool TAlarmPointDataBase::IsEqual(const TAlarmPointDataBase& other) const
{
    // Needed before the lock as well as quicker: locking the same mutex twice in one scoped_lock
    // is not allowed.
    if (&other == this)
        return true;
    // Taking both mutexes in one scoped_lock avoids a deadlock when two threads compare the same
    // two databases in opposite order.
    std::scoped_lock lock(Lock, other.Lock);
    return IdCounter == other.IdCounter && owl::SameObjects(Points, other.Points);
}

// The caller owns the copy. It is not installed as the program's database, and the value thread
// and the outlet are not carried over.
TAlarmPointDataBase* TAlarmPointDataBase::Clone() const
{
    auto* copy = new TAlarmPointDataBase;
    copy->CopyFrom(this);
    return copy;
}

void TAlarmPointDataBase::CopyFrom(const TAlarmPointDataBase* source)
{
    if (source == nullptr)
        return;
    // The source is cloned into locals under its own lock, which is released before this
    // database's lock is taken. The two are never held together, so opposite copies cannot
    // deadlock and copying a database onto itself works.
    std::vector<std::unique_ptr<TAlarmPoint>> points;
    std::int32_t idCounter = 0;
    char lastStringValue[LastStringValueSize];
    {
        std::lock_guard lock(source->Lock);
        points.reserve(source->Points.size());
        for (const auto& point : source->Points)
            points.emplace_back(point->Clone());
        idCounter = source->IdCounter;
        std::memcpy(lastStringValue, source->LastStringValue, LastStringValueSize);
    }
    // Declared outside the block so that the old points are deleted after Lock is released.
    std::vector<std::unique_ptr<TAlarmPoint>> replaced;
    {
        std::lock_guard lock(Lock);
        replaced.swap(Points);
        // The clones are listed directly and not through AddAlarmPoint, which would give them new
        // ids.
        ListPoints(std::move(points));
        IdCounter = idCounter;
        std::memcpy(LastStringValue, lastStringValue, LastStringValueSize);
    }
}

// A point that leaves the screens unlinks its graphics, which look the
// installed points up: that runs once the locks are released.
void TAlarmPointDataBase::TakeOverFrom(TAlarmPointDataBase& installed)
{
    // Also keeps the scoped_lock below from being given one mutex twice.
    if (&installed == this)
        return;
    // Plain pointers into the installed list: that database must keep these points alive until the
    // last loop is done.
    std::vector<TAlarmPoint*> removed;
    {
        std::scoped_lock lock(Lock, installed.Lock);
        for (const auto& point : Points) {
            // A position equal to the count means not found. With ids 1, 2, 4 here and 1, 2, 3
            // installed, points 1 and 2 take over links, 4 clears its own, and the installed 3 is
            // collected below.
            const std::size_t position = installed.PositionOfId(point->GetId());
            if (position < installed.Points.size())
                point->TakeGraphicLinks(installed.Points[position].get());
            else
                point->ClearLinkedGraphics();
        }
        for (const auto& point : installed.Points)
            if (PositionOfId(point->GetId()) == Points.size())
                removed.push_back(point.get());
    }
    for (TAlarmPoint* point : removed)
        point->LeaveGraphics();
}

int TAlarmPointDataBase::NextId()
{
    std::lock_guard lock(Lock);
    // A new database hands out 1 first. An id taken here is not the one a later AddAlarmPoint
    // gives: from counter 7, NextId answers 8 and the next point added gets 9.
    return ++IdCounter;
}

void TAlarmPointDataBase::AddAlarmPoint(TAlarmPoint* point)
{
    if (point == nullptr)
        return;
    std::lock_guard lock(Lock);
    // The insertion doubles as the test for a point already held, which keeps its id and its
    // place.
    if (!HeldPoints.insert(point).second)
        return;
    point->SetId(++IdCounter);
    // The size is read before the point is appended, so it is the new point's position: 3 when
    // three points are listed.
    PositionById.try_emplace(point->GetId(), Points.size());
    Points.emplace_back(point);
}

// The cursor keeps to the point it was on.
void TAlarmPointDataBase::RemoveAlarmPoint(TAlarmPoint* point)
{
    std::lock_guard lock(Lock);
    HeldPoints.erase(point);
    // Walking from the end means an erase shifts only positions already visited. The decrement in
    // the condition lets the unsigned position stop after 0.
    for (std::size_t position = Points.size(); position-- > 0;) {
        if (Points[position].get() != point)
            continue;
        // Releasing first keeps the erase from deleting the point, which belongs to the caller
        // again.
        static_cast<void>(Points[position].release());
        Points.erase(Points.begin() + static_cast<std::ptrdiff_t>(position));
        // With the cursor at 3, removing position 1 moves it to 2, where the same next point now
        // stands. Removing the point under the cursor leaves the number alone, and its successor
        // comes next.
        if (position < Cursor)
            --Cursor;
    }
    // Every point behind the gap has moved up, so the stored positions must be rebuilt.
    IndexPositions();
}

int TAlarmPointDataBase::GetCount() const
{
    std::lock_guard lock(Lock);
    return static_cast<int>(Points.size());
}

void TAlarmPointDataBase::First() const
{
    std::lock_guard lock(Lock);
    Cursor = 0;
}

// Lookups move the same cursor, so a First and Next loop whose body looks points up loses its
// place; ForEach suits that case.
TAlarmPoint* TAlarmPointDataBase::Next() const
{
    std::lock_guard lock(Lock);
    return FoundAt(Cursor);
}

// The index answers at once while the point it names still has the id; a
// point whose id changed after it was listed is found by walking the list,
// which then indexes the list again.
std::size_t TAlarmPointDataBase::PositionOfId(int id) const
{
    // An entry may be stale, so it counts only if its position exists and the point there still
    // has the id. An unknown id costs a walk of the whole list.
    const auto indexed = PositionById.find(id);
    if (indexed != PositionById.end() && indexed->second < Points.size()
        && Points[indexed->second]->GetId() == id)
        return indexed->second;
    const auto found = std::find_if(Points.begin(), Points.end(),
                                    [id](const auto& point) { return point->GetId() == id; });
    const auto position = static_cast<std::size_t>(found - Points.begin());
    // Rebuilt only after a successful walk, which shows that the index was out of date.
    if (position < Points.size())
        IndexPositions();
    return position;
}

void TAlarmPointDataBase::IndexPositions() const
{
    PositionById.clear();
    PositionById.reserve(Points.size());
    // try_emplace keeps the entry already there, so for a duplicated id the first position wins,
    // as in the walk of PositionOfId.
    for (std::size_t position = 0; position < Points.size(); ++position)
        PositionById.try_emplace(Points[position]->GetId(), position);
}

// Leaves IdCounter alone; CopyFrom and Read set it beside this call under the same lock.
void TAlarmPointDataBase::ListPoints(std::vector<std::unique_ptr<TAlarmPoint>> points)
{
    Points = std::move(points);
    HeldPoints.clear();
    HeldPoints.reserve(Points.size());
    for (const auto& point : Points)
        HeldPoints.insert(point.get());
    IndexPositions();
    Cursor = 0;
}

TAlarmPoint* TAlarmPointDataBase::FoundAt(std::size_t position) const
{
    // With three points, position 1 answers the second point and puts the cursor at 2; position 3
    // or more answers null and puts it at 3.
    if (position >= Points.size()) {
        Cursor = Points.size();
        return nullptr;
    }
    Cursor = position + 1;
    return Points[position].get();
}

// The pointer is still owned by the database, and the lock is gone when the caller gets it.
TAlarmPoint* TAlarmPointDataBase::FindById(int id) const
{
    std::lock_guard lock(Lock);
    return FoundAt(PositionOfId(id));
}

TAlarmPoint* TAlarmPointDataBase::FindByName(const wchar_t* name) const
{
    std::lock_guard lock(Lock);
    if (name == nullptr)
        return FoundAt(Points.size());
    const auto found = std::find_if(Points.begin(), Points.end(), [name](const auto& point) {
        return std::wcscmp(TextOrEmpty(point->Name), name) == 0;
    });
    return FoundAt(static_cast<std::size_t>(found - Points.begin()));
}

const TAlarmPointState* TAlarmPointDataBase::FindAlarmPointState(int id) const
{
    return FindById(id);
}

void TAlarmPointDataBase::ForEach(void (*fn)(TAlarmPoint* point, void* user), void* user) const
{
    // The list is copied so that fn may look points up, which moves the
    // cursor and takes the lock.
    std::vector<TAlarmPoint*> points;
    {
        std::lock_guard lock(Lock);
        points.reserve(Points.size());
        for (const auto& point : Points)
            points.push_back(point.get());
    }
    // Runs without the lock on plain pointers, so fn must not delete a point that is still to be
    // visited.
    for (TAlarmPoint* point : points)
        fn(point, user);
    std::lock_guard lock(Lock);
    Cursor = Points.size();
}

bool TAlarmPointDataBase::LimitsAreDistinct() const
{
    std::lock_guard lock(Lock);
    // An empty list answers true.
    return std::all_of(Points.begin(), Points.end(),
                       [](const auto& point) { return HasDistinctLimits(*point); });
}

bool TAlarmPointDataBase::PointLimitsAreDistinct(const TAlarmPoint& point)
{
    return HasDistinctLimits(point);
}

void TAlarmPointDataBase::SetNewAlarmMessageBoxForAll(bool show)
{
    std::lock_guard lock(Lock);
    for (const auto& point : Points)
        point->Settings.ShowDialogWhenAlarmed = show ? 1 : 0;
}

int TAlarmPointDataBase::RenameTagsInAll(const TReplaceTagRequest& request)
{
    // Carries the request and the running total through the untyped user pointer, since the
    // callback is a plain function pointer and its lambda can capture nothing.
    std::pair<const TReplaceTagRequest*, int> walk{&request, 0};
    ForEach(
        [](TAlarmPoint* point, void* user) {
            auto& [replace, changed] = *static_cast<decltype(walk)*>(user);
            changed += point->RenameTags(*replace);
        },
        &walk);
    return walk.second;
}

// No alarm point of this program depends on an engine's status.
void TAlarmPointDataBase::OnControlEngineStatus(TController*, const char*) const {}

void TAlarmPointDataBase::RunTimeValueHook(int, float, int, int, int) const {}

std::mutex& TAlarmPointDataBase::AlarmRunTimeLock()
{
    // One mutex shared by all databases, created at the first call.
    static std::mutex lock;
    return lock;
}

void TAlarmPointDataBase::OnPointAcknowledgedInWindow(int, int) const {}

bool TAlarmPointDataBase::IsPointSuppressed(const TAlarmPoint*) const { return false; }

void TAlarmPointDataBase::OnPointSilenced(TAlarmPoint*) const {}

// Unlike FindById, this leaves the cursor alone, so values arriving on other threads do not
// disturb a walk. It still needs the lock, because a stale index may be rebuilt.
TAlarmPoint* TAlarmPointDataBase::PointForValue(int id) const
{
    std::lock_guard lock(Lock);
    const std::size_t position = PositionOfId(id);
    return position < Points.size() ? Points[position].get() : nullptr;
}

void TAlarmPointDataBase::QueueTagValue(TTag* owner, int slot, float floatValue, int intValue,
                                        int isInteger, int pointId)
{
    // Looked up before the thread is started, so values for unknown ids never start it.
    TAlarmPoint* point = PointForValue(pointId);
    if (point == nullptr)
        return;
    // When first values arrive together, one caller starts the thread and the others wait here
    // until it is done, so ValueThread is set for all of them below.
    std::call_once(ValueThreadStarted, [this] { StartValueThread(); });
    // The queued record carries the point's address and not its id. Lock is not held here.
    ValueThread->Enqueue(
        {owner, slot, floatValue, intValue, std::uint8_t(isInteger != 0 ? 1 : 0), point});
}

void TAlarmPointDataBase::StartValueThread()
{
    ValueThread = std::make_unique<TAlarmPDBDataDequeThread>(*Outlet);
    // On a failed start the thread object stays in place, so Enqueue still has an object to be
    // called on, and the wait below, which could not end, is skipped.
    if (ValueThread->Start() == nullptr)
        return;
    while (ValueThread->GetStatus() == owl::TThread::Created)
        Sleep(1);
}

void TAlarmPointDataBase::StoreLastText(const char* text)
{
    std::lock_guard lock(Lock);
    // strncpy writes no terminator when the text fills the room, so the last byte is set by hand:
    // of 300 characters the first 258 stay. The text must not be null.
    std::strncpy(LastStringValue, text, LastStringValueSize - 1);
    LastStringValue[LastStringValueSize - 1] = '\0';
}

void TAlarmPointDataBase::Streamer::Write(owl::opstream& os) const
{
    const TAlarmPointDataBase& database = *Target();
    // Held for the whole write, so that the stored count matches the points that follow it.
    std::lock_guard lock(database.Lock);
    os.WriteWord32(static_cast<owl::uint32>(database.IdCounter));
    os.WriteWord32(static_cast<owl::uint32>(database.Points.size()));
    for (const auto& point : database.Points)
        os << static_cast<const TAlarmPoint*>(point.get());
}

// The points read replace the database's. A null point, or a record of
// another class, fails the stream: a database never stores one.
void TAlarmPointDataBase::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmPointDataBase& database = *Target();
    // Read into a local list: if the stream fails at any point, the database keeps its old points
    // and counter.
    std::vector<std::unique_ptr<TAlarmPoint>> points;
    const auto idCounter = static_cast<std::int32_t>(is.ReadWord32());
    const int count = ReadStoredCount(is, 1);
    for (int i = 0; i < count && is.Good(); ++i) {
        std::unique_ptr<TAlarmPoint> point = owl::ReadOwnedPointer<TAlarmPoint>(is);
        if (point == nullptr) {
            // The failed state also ends the loop through its condition.
            is.SetState(owl::pstream::failbit);
        } else {
            // Positions count from 1, so the first unnamed point without a usable tag name becomes
            // NoName_1.
            NameReadPoint(*point, i + 1);
            points.push_back(std::move(point));
        }
    }
    if (!is.Good())
        return;
    std::lock_guard lock(database.Lock);
    database.IdCounter = idCounter;
    database.ListPoints(std::move(points));
}
