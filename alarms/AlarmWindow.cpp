/*
 * Builds, copies, compares and tears down an alarm window, and keeps the link between it and the
 * alarm points it lists. The window holds points by id only, and the project's point database
 * turns those ids into objects when the window's own id has to be added to or taken from them.
 * Both ids must therefore be in place before linking, which is why attaching registers the window
 * first, links second and creates the controls last. Copying carries settings and ids over but
 * leaves owner, controls and rows alone.
 */
#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "controls/ControlFont.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/system/MainFrame.h"
#include "shapes/MMIRegion.h"
#include "shapes/Rectangle.h"

#include <algorithm>

namespace {

// Calls fn(point) for every listed point that the project's alarm-point
// database holds.
template <typename Fn>
void ForEachListedPoint(const std::vector<int>& pointIds, Fn fn)
{
    // An id listed twice reaches fn twice, and an id the database no longer finds is skipped.
    // Without a database nothing is called.
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return;
    for (int pointId : pointIds) {
        if (TAlarmPoint* point = database->FindById(pointId))
            fn(*point);
    }
}

bool SameColors(const TMMIColor& a, const TMMIColor& b) { return a.GetValue() == b.GetValue(); }

} // namespace

TAlarm::TAlarm()
    : TPicture(1), AlarmColor(scBlack), AckColor(scBlack), NormalColor(scBlack),
      BackgroundColor(scBlack), SilencedColor(scBlack), WarningColor(scBlack)
{
    SetDefaults();
}

TAlarm::TAlarm(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TPicture(sharedTools), AlarmColor(scBlack), AckColor(scBlack), NormalColor(scBlack),
      BackgroundColor(scBlack), SilencedColor(scBlack), WarningColor(scBlack)
{
    // Has to come before the owner, corners and controls, since CreateControls works from the
    // fields set up to that point.
    SetDefaults();
    Owner = owner;
    // The far corner is tested as a signed distance, so a band dragged left or up also gets the
    // minimum size. With x1 = 200 and x2 = 50 the width is -150, below 100, and right becomes 300.
    const int right = x2 - x1 < MinWidth ? x1 + MinWidth : x2;
    const int bottom = y2 - y1 < MinHeight ? y1 + MinHeight : y2;
    TMathRect::SetCorners(x1, y1, right, bottom);
    CreateControls();
}

// The stream fills the rest; a record too old to hold the font makes the
// default one.
TAlarm::TAlarm(owl::streamable_init)
    : TPicture(owl::streamableInit), AlarmColor(owl::streamableInit), AckColor(owl::streamableInit),
      NormalColor(owl::streamableInit), BackgroundColor(owl::streamableInit),
      SilencedColor(owl::streamableInit), WarningColor(owl::streamableInit)
{
    // SetDefaults is not run here, so Font stays null until a font is read or made.
    TMathRect::SetCorners(0, 0, 0, 0);
}

TAlarm::~TAlarm()
{
    Copies.clear();
    DeleteAllRows();
    DestroyControls();
    // AttachToWindow handed the database this object's pointer, so the entry has to go before the
    // object does.
    if (TAlarmDataBase* database = GetAlarmDataBase())
        database->RemoveAlarmWindow(this);
}

void TAlarm::SetDefaults()
{
    View = SummaryView;
    SortLock = NotLocked;
    AlarmColor.SetRGB(255, 0, 0);
    AckColor.SetRGB(0, 127, 0);
    NormalColor.SetRGB(0, 0, 127);
    BackgroundColor.SetRGB(255, 255, 255);
    SilencedColor.SetRGB(128, 128, 0);
    WarningColor.SetRGB(255, 192, 192);
    UseFontForHeader = 0;
    // From here on LinkAlarmPoints and UnlinkAlarmPoints do nothing. Points that carry the old id
    // must be unlinked before the defaults are set, while id and point list are still there.
    WindowId = -1;
    const TAlarmColumnFormat defaultFormat;
    ColumnFormat.Assign(&defaultFormat);
    ColumnIndex = {0, 1, 2, 3, 4, 5, 6};
    SortedColumn = -1;
    MaxLines = DefaultMaxLines;
    HistoryRowsAdded = 0;
    AckKey = {};
    AckAllKey = {};
    SelectListKey = {};
    SortDescending = 0;
    SortKey = 0;
    SortColumn = 0;
    Prepared = 0;
    FirstValue = 1;
    PointIds.clear();
    HistoryKeys.clear();
    MakeDefaultFont();
}

void TAlarm::MakeDefaultFont()
{
    // Stored first because the default font is built for this resolution.
    PixelsPerInch = MainFramePixelsPerInch();
    SetFont(BoldListLogFont("System", PixelsPerInch));
}

void TAlarm::SetFont(const LOGFONTA& logFont) { Font = MakeControlFont(logFont); }

TGraphic* TAlarm::Clone() const
{
    auto* copy = new TAlarm;
    copy->Assign(this);
    return copy;
}

void TAlarm::Assign(const TAlarm* other)
{
    if (other == nullptr || other == this)
        return;
    TGraphic::Assign(other);
    WindowId = other->WindowId;
    View = other->View;
    SortLock = other->SortLock;
    AlarmColor = other->AlarmColor;
    AckColor = other->AckColor;
    NormalColor = other->NormalColor;
    BackgroundColor = other->BackgroundColor;
    SilencedColor = other->SilencedColor;
    WarningColor = other->WarningColor;
    UseFontForHeader = other->UseFontForHeader;
    // The font is duplicated because each window owns its own through a unique_ptr. If the source
    // has none, this window keeps the font it had.
    if (other->Font)
        Font = std::make_unique<owl::TFont>(*other->Font);
    ColumnIndex = other->ColumnIndex;
    MaxLines = other->MaxLines;
    AckKey = other->AckKey;
    AckAllKey = other->AckAllKey;
    SelectListKey = other->SelectListKey;
    ColumnFormat.Assign(&other->ColumnFormat);
    Prepared = other->Prepared;
    FirstValue = other->FirstValue;
    PointIds = other->PointIds;
}

bool TAlarm::IsEqual(const Object& other) const
{
    const auto* alarm = dynamic_cast<const TAlarm*>(&other);
    if (alarm == nullptr)
        return false;
    if (GetInterface() != nullptr && alarm->GetInterface() != nullptr
        && !GetInterface()->IsSameAs(*alarm->GetInterface()))
        return false;
    // Point ids are compared as a sequence, so {3, 7} and {7, 3} differ. Prepared and FirstValue
    // are left out although Assign copies them.
    return GetObjectId() == alarm->GetObjectId() && WindowId == alarm->WindowId
        && View == alarm->View && SameColors(AlarmColor, alarm->AlarmColor)
        && SameColors(AckColor, alarm->AckColor) && SameColors(NormalColor, alarm->NormalColor)
        && SameColors(BackgroundColor, alarm->BackgroundColor)
        && SameColors(SilencedColor, alarm->SilencedColor)
        && SameColors(WarningColor, alarm->WarningColor)
        && UseFontForHeader == alarm->UseFontForHeader
        && FontsLookAlike(Font.get(), alarm->Font.get()) && ColumnIndex == alarm->ColumnIndex
        && MaxLines == alarm->MaxLines && AckKey == alarm->AckKey && AckAllKey == alarm->AckAllKey
        && SelectListKey == alarm->SelectListKey && ColumnFormat.IsEqual(alarm->ColumnFormat)
        && PointIds == alarm->PointIds && SortLock == alarm->SortLock;
}

void TAlarm::AddOutlineToRegion(TMMIRegion* region) const { AddBoundsToRegion(region); }

void TAlarm::AddBoundsToRegion(TMMIRegion* region) const { AddHostBoundsToRegion(*this, region); }

void TAlarm::AddAlarmPoint(const TAlarmPoint* point)
{
    // Only the id is stored; the point learns of the window through LinkAlarmPoints.
    if (point != nullptr)
        PointIds.push_back(point->GetId());
}

void TAlarm::RemoveAlarmPoint(const TAlarmPoint* point)
{
    if (point == nullptr)
        return;
    // One call removes one entry: taking 4 from {4, 9, 4} leaves {9, 4}, and ShowsAlarmPoint still
    // returns 1 for that point.
    const auto found = std::find(PointIds.begin(), PointIds.end(), point->GetId());
    if (found != PointIds.end())
        PointIds.erase(found);
}

int TAlarm::ShowsAlarmPoint(const TAlarmPoint* point) const
{
    return point != nullptr
        && std::find(PointIds.begin(), PointIds.end(), point->GetId()) != PointIds.end();
}

// A window without an id is known to no point.
void TAlarm::LinkAlarmPoints() const
{
    if (WindowId < 0)
        return;
    ForEachListedPoint(PointIds, [this](TAlarmPoint& point) { point.AddAlarmWindowId(WindowId); });
}

void TAlarm::UnlinkAlarmPoints() const
{
    if (WindowId < 0)
        return;
    ForEachListedPoint(PointIds,
                       [this](TAlarmPoint& point) { point.RemoveAlarmWindowId(WindowId); });
}

// A pasted or restored copy carries its original's id, which stays the
// original's: the copy is given an id of its own, or the routing by id
// would reach only one of the two.
void TAlarm::AttachToWindow(owl::TWindow* owner)
{
    Owner = owner;
    if (TAlarmDataBase* database = GetAlarmDataBase()) {
        // Must precede LinkAlarmPoints, which passes on whatever WindowId holds at that moment;
        // linking earlier would add the original's id to the points again.
        database->AddAlarmWindow(this);
        LinkAlarmPoints();
    }
    CreateControls();
}
