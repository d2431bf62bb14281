/*
 * Builds, copies, compares and tears down the trend graphic, and ties it to a window and to its
 * frame rectangle. Constructors place the corners and clear the run-time state before the default
 * settings go in; the streaming constructor skips those defaults and sets up just the pens and a
 * few starting values. CopyFrom and IsEqual each walk the settings by hand, so a new setting has
 * to be entered in both, as well as in SetDefaultSettings. Once a frame exists, the corners are
 * read back from it, so code that moves the corners must move the frame too.
 */
#include "trends/SuperTrend.h"

#include "dynattr/DrawWindowSet.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/system/ProgramMode.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"
#include "logs/FileAccessA.h"
#include "owl/Window.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"

#include <algorithm>
#include <utility>

namespace {

// The spans of a new SuperTrend: normal, zoom-in and zoom-out.
XAxisSpan SuperTrendSpan(std::uint32_t spanMs, int spanCount, int spanUnit, std::uint32_t majorMs,
                         int majorCount, int majorUnit, int minorDivisions)
{
    // Milliseconds and count with unit are stored independently and nothing here checks that they
    // agree. The caller must pass matching pairs, such as 300000 with 5 minutes.
    XAxisSpan span;
    span.SpanMilliseconds = spanMs;
    span.SpanCount = spanCount;
    span.SpanUnit.Set(spanUnit);
    span.MajorMilliseconds = majorMs;
    span.MajorCount = majorCount;
    span.MajorUnit.Set(majorUnit);
    span.MinorDivisions = minorDivisions;
    return span;
}

} // namespace

bool XAxisSpan::operator==(const XAxisSpan& other) const
{
    // Units and counts take part as well as milliseconds, so 60 seconds and 1 minute are different
    // spans although both last 60000 ms.
    return SpanMilliseconds == other.SpanMilliseconds && SpanCount == other.SpanCount
        && SpanUnit.Get() == other.SpanUnit.Get() && MajorMilliseconds == other.MajorMilliseconds
        && MajorCount == other.MajorCount && MajorUnit.Get() == other.MajorUnit.Get()
        && MinorDivisions == other.MinorDivisions;
}

void TSuperTrend::OwnPens()
{
    // The bound is inclusive because the array has PenCount + 1 entries: slot 0 is numbered and
    // owned like the others.
    for (int slot = 0; slot <= PenCount; ++slot) {
        Pens[std::size_t(slot)].SetNumber(slot);
        Pens[std::size_t(slot)].SetOwner(this);
    }
}

void TSuperTrend::SetPlacedCorners(int x1, int y1, int x2, int y2)
{
    // The first corner stays fixed and the second is pushed out. With x1 = 10 and x2 = 50 the
    // right edge becomes 110; a second corner dragged to the left of the first also ends up 100 to
    // its right.
    SetCorners(x1, y1, std::max(x2, x1 + MinimumWidth), std::max(y2, y1 + MinimumHeight));
}

void TSuperTrend::SetDefaultRange(float minimum, float maximum)
{
    DefaultMinimum = minimum;
    DefaultMaximum = maximum;
}

TSuperTrend::TSuperTrend() : TSuperTrend(0, 0, 0, 0, 1) {}

TSuperTrend::TSuperTrend(int x1, int y1, int x2, int y2, int sharedTools) : TPicture(sharedTools)
{
    SetCorners(x1, y1, x2, y2);
    ResetRuntimeState();
    SetDefaultSettings();
}

TSuperTrend::TSuperTrend(owl::TWindow* window, int windowId, int x1, int y1, int x2, int y2,
                         int sharedTools)
    : TPicture(sharedTools)
{
    SetPlacedCorners(x1, y1, x2, y2);
    ResetRuntimeState();
    // Window has to be set before CreateToolbar, which makes the controls children of it.
    Window = window;
    WindowId = windowId;
    SetDefaultSettings();
    CreateToolbar();
}

TSuperTrend::TSuperTrend(THost host, int x1, int y1, int x2, int y2, int sharedTools)
    : TPicture(sharedTools)
{
    SetPlacedCorners(x1, y1, x2, y2);
    ResetRuntimeState();
    HostWindow = host.Window;
    SetDefaultSettings();
    // This must follow SetDefaultSettings, which sets the type to Combined.
    DisplayMode = Hosted;
    GraphArea = RECT{};
}

TSuperTrend::TSuperTrend(owl::streamable_init) : TPicture(owl::streamableInit)
{
    TMathRect::SetCorners(0, 0, 0, 0);
    ResetRuntimeState();
    // SetDefaultSettings does not run on this path, so the pens are numbered and given their owner
    // here.
    OwnPens();
    CurrentSpan.SpanCount = 5;
    // Zero-filled entries would look like a logged value of 0, so the marker for an empty
    // reference is put in each slot.
    LastLoggedValues.fill(NothingLogged);
}

// No paint may run while the object is torn down; the toolbar goes next,
// while the window it sits on is still there.
TSuperTrend::~TSuperTrend()
{
    StopRefreshThread();
    DestroyToolbar();
    LogFile.reset();
    ClearItemSet();
    FreeHistory();
}

std::array<TMMIColor, TSuperTrend::ColorCount> TSuperTrend::DefaultColors()
{
    // The order is that of TColorSlot: a black background, then mid grey, dark grey and light grey
    // for major lines, minor lines and labels, first for X and then for Y.
    return {TMMIColor(0, 0, 0),       TMMIColor(128, 128, 128), TMMIColor(64, 64, 64),
            TMMIColor(192, 192, 192), TMMIColor(128, 128, 128), TMMIColor(64, 64, 64),
            TMMIColor(192, 192, 192)};
}

void TSuperTrend::ResetRuntimeState()
{
    // Pointers and handles are just overwritten here, not released, so this is fit for a newly
    // constructed object only.
    Frame = nullptr;
    ToolbarControls.fill(nullptr);
    PenImages = nullptr;
    SelectedPen = nullptr;
    HostWindow = nullptr;
    if (IsConfiguratorMode()) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        SystemTimeToFileTime(&now, &ViewStartTime);
    }
    // The decision is shared by the SuperTrends, so normally the first one constructed makes it.
    // If it stays undetermined, the next construction tries again.
    if (IsRuntimeMode() && GetLoggingComputer() == TLoggingComputer::Undetermined)
        DetermineLoggingComputer();
}

void TSuperTrend::SetDefaultSettings()
{
    // The id -1 means none yet; the manager replaces it on registration in AttachToWindow.
    SuperTrendId = -1;
    DisplayMode = Combined;
    ViewMode = 0;
    // Five minutes with a major division each minute gives 5 major divisions, each split into 6
    // parts of 10 seconds. Zoom-in shows 30 seconds in 3 majors of ten 1-second parts, zoom-out 30
    // minutes in 3 majors of ten 1-minute parts.
    NormalSpan = SuperTrendSpan(300000, 5, TimerUnit::Minutes, 60000, 1, TimerUnit::Minutes, 6);
    ZoomInSpan = SuperTrendSpan(30000, 30, TimerUnit::Seconds, 10000, 10, TimerUnit::Seconds, 10);
    ZoomOutSpan =
        SuperTrendSpan(1800000, 30, TimerUnit::Minutes, 600000, 10, TimerUnit::Minutes, 10);
    // This is a copy, so a later change to NormalSpan does not reach the span in force by itself.
    CurrentSpan = NormalSpan;
    YMajorDivisions = 5;
    YMinorDivisions = 4;
    DefaultMinimum = 0.0f;
    DefaultMaximum = 100.0f;
    UseDefaultScaling = 0;
    Colors = DefaultColors();
    OwnPens();
    PenCountInUse = PenCount;
    const TVantikString logName("STREND");
    LogFile = std::make_unique<TFileAccessA>(&logName);
    RefreshGroup = 0;
    DisableScanning = 0;
    ScanGroup = 0;
    HasScanGroup = 0;
    HotKeys.fill(0);
    HotKeyModifiers.fill(0);
    SaveAsText = 1;
    HeaderPending = 1;
    YMajorUsesPenColor = YLabelUsesPenColor = YMinorUsesPenColor = 0;
    LastLoggedValues.fill(NothingLogged);
    Deadbands.fill(0.0f);
    DeadbandDiscrete.fill(0);
    // Zero makes the next RefreshView work out the period from the refresh group.
    RefreshSeconds = 0;
    OfflinePenMask = 0;
    Logarithmic = 0;
    SetLabelFormat(0, 0, 0, 1000.0f, -1000.0f, 3);
}

TGraphic* TSuperTrend::Clone() const
{
    // The caller owns the returned object.
    auto* copy = new TSuperTrend;
    copy->CopyFrom(this);
    return copy;
}

void TSuperTrend::CopyFrom(const TSuperTrend* other)
{
    // The self test matters as well as the null test: copying onto itself would empty its own item
    // set at the end.
    if (other == nullptr || other == this)
        return;
    // Naming TGraphic bypasses the group level, and Frame is not assigned below either, so the
    // target keeps its own frame.
    TGraphic::Assign(other);
    // The ids come along with the settings, so the copy answers to the same SuperTrend id as its
    // source until another is set.
    SuperTrendId = other->SuperTrendId;
    WindowId = other->WindowId;
    DisplayMode = other->DisplayMode;
    // Each SuperTrend deletes its own log file object, hence a clone instead of a shared pointer.
    // A source without one leaves this without one.
    SetLogFile(other->LogFile ? std::unique_ptr<TFileAccessA>(
                   static_cast<TFileAccessA*>(other->LogFile->Clone()))
                              : nullptr);
    // The limit is this object's pen count, not the other's, and the second test keeps the index
    // inside the array should the count exceed 16. Slot 0 is not copied.
    for (int slot = 1; slot <= PenCountInUse && slot <= PenCount; ++slot)
        Pens[std::size_t(slot)].CopyFrom(&other->Pens[std::size_t(slot)]);
    Colors = other->Colors;
    CurrentSpan = other->CurrentSpan;
    NormalSpan = other->NormalSpan;
    ZoomInSpan = other->ZoomInSpan;
    ZoomOutSpan = other->ZoomOutSpan;
    DefaultMinimum = other->DefaultMinimum;
    DefaultMaximum = other->DefaultMaximum;
    YMajorDivisions = other->YMajorDivisions;
    YMinorDivisions = other->YMinorDivisions;
    UseDefaultScaling = other->UseDefaultScaling;
    YMajorUsesPenColor = other->YMajorUsesPenColor;
    YLabelUsesPenColor = other->YLabelUsesPenColor;
    YMinorUsesPenColor = other->YMinorUsesPenColor;
    RefreshGroup = other->RefreshGroup;
    DisableScanning = other->DisableScanning;
    ScanGroup = other->ScanGroup;
    HasScanGroup = other->HasScanGroup;
    HotKeys = other->HotKeys;
    HotKeyModifiers = other->HotKeyModifiers;
    SaveAsText = other->SaveAsText;
    RefreshSeconds = other->RefreshSeconds;
    OfflinePenMask = other->OfflinePenMask;
    Deadbands = other->Deadbands;
    DeadbandDiscrete = other->DeadbandDiscrete;
    // Only the SuperTrend's flag is set; unlike SetLogarithmic, this does not push the value into
    // the pens.
    Logarithmic = other->Logarithmic;
    SetLabelFormat(other->LabelFormat, other->ExponentialAbove, other->ExponentialBelow,
                   other->UpperThreshold, other->LowerThreshold, other->DecimalPlaces);
    HostWindow = other->HostWindow;
    NamedValues.CopyFrom(other->NamedValues);
    // The source's items stay its own: a shared owned set would be deleted
    // twice.
    ClearItemSet();
}

bool TSuperTrend::IsEqual(const Object& other) const
{
    const auto* trend = dynamic_cast<const TSuperTrend*>(&other);
    // Corners are compared through TMathRect directly, which leaves the group's members out of the
    // comparison.
    if (trend == nullptr || !TMathRect::IsEqual(other))
        return false;
    const TDynObjInterface* mine = GetInterface();
    const TDynObjInterface* theirs = trend->GetInterface();
    // Presence is compared first, so IsSameAs runs only when both sides have an interface. The log
    // files below follow the same pattern.
    if ((mine == nullptr) != (theirs == nullptr) || (mine != nullptr && !mine->IsSameAs(*theirs)))
        return false;
    if ((LogFile == nullptr) != (trend->LogFile == nullptr)
        || (LogFile != nullptr && !LogFile->IsEqual(*trend->LogFile)))
        return false;
    // Equal counts are settled before the loop, so one limit serves both pen arrays.
    if (PenCountInUse != trend->PenCountInUse)
        return false;
    for (int slot = 1; slot <= PenCountInUse && slot <= PenCount; ++slot)
        if (!Pens[std::size_t(slot)].IsEqual(trend->Pens[std::size_t(slot)]))
            return false;
    for (int color = 0; color < ColorCount; ++color)
        if (Colors[std::size_t(color)].GetValue() != trend->Colors[std::size_t(color)].GetValue())
            return false;
    // The host window and the named values are not compared, although CopyFrom copies them. A NaN
    // in a float setting makes even a copy unequal.
    return SuperTrendId == trend->SuperTrendId && WindowId == trend->WindowId
        && DisplayMode == trend->DisplayMode && CurrentSpan == trend->CurrentSpan
        && NormalSpan == trend->NormalSpan && ZoomInSpan == trend->ZoomInSpan
        && ZoomOutSpan == trend->ZoomOutSpan && DefaultMinimum == trend->DefaultMinimum
        && DefaultMaximum == trend->DefaultMaximum && YMajorDivisions == trend->YMajorDivisions
        && YMinorDivisions == trend->YMinorDivisions
        && UseDefaultScaling == trend->UseDefaultScaling && RefreshGroup == trend->RefreshGroup
        && DisableScanning == trend->DisableScanning && ScanGroup == trend->ScanGroup
        && HasScanGroup == trend->HasScanGroup && HotKeys == trend->HotKeys
        && HotKeyModifiers == trend->HotKeyModifiers && SaveAsText == trend->SaveAsText
        && YMajorUsesPenColor == trend->YMajorUsesPenColor
        && YLabelUsesPenColor == trend->YLabelUsesPenColor
        && YMinorUsesPenColor == trend->YMinorUsesPenColor && Logarithmic == trend->Logarithmic
        && Deadbands == trend->Deadbands && DeadbandDiscrete == trend->DeadbandDiscrete
        && LabelFormat == trend->LabelFormat && ExponentialAbove == trend->ExponentialAbove
        && ExponentialBelow == trend->ExponentialBelow && UpperThreshold == trend->UpperThreshold
        && LowerThreshold == trend->LowerThreshold && DecimalPlaces == trend->DecimalPlaces;
}

bool TSuperTrend::HasItem(const Object* item) const
{
    // Items are matched by address, not by IsEqual, so an equal but separate object is not found.
    return std::any_of(ItemSet.begin(), ItemSet.end(),
                       [item](const std::unique_ptr<Object>& held) { return held.get() == item; });
}

void TSuperTrend::RelinkPenTags()
{
    for (TSuperTrendPen& pen : Pens)
        if (auto* tag = dynamic_cast<TQuelan200Tag*>(pen.GetTag());
            tag != nullptr && tag->HasName())
            tag->BuildItemAddress();
}

void TSuperTrend::SetLogFile(std::unique_ptr<TFileAccessA> logFile)
{
    // The previous log file object is destroyed here, so a pointer obtained earlier from
    // GetLogFile is no longer valid.
    LogFile = std::move(logFile);
}

void TSuperTrend::SetHotKey(int action, int key, int modifiers)
{
    // An action outside 0 to 14 throws std::out_of_range, a negative one included, since it turns
    // into a huge index. Both arrays have the same size, so the throw comes before either is
    // changed.
    HotKeys.at(std::size_t(action)) = key;
    HotKeyModifiers.at(std::size_t(action)) = modifiers;
}

void TSuperTrend::SetUsesPenColor(int major, int label, int minor)
{
    YMajorUsesPenColor = major;
    YLabelUsesPenColor = label;
    YMinorUsesPenColor = minor;
}

void TSuperTrend::SetDeadband(int slot, float value, bool discrete)
{
    // Slots 0 to 16 are accepted; any other throws before anything is stored.
    Deadbands.at(std::size_t(slot)) = value;
    DeadbandDiscrete.at(std::size_t(slot)) = discrete ? 1 : 0;
}

void TSuperTrend::SetLabelFormat(int format, int above, int below, float upper, float lower,
                                 int decimals)
{
    LabelFormat = format;
    ExponentialAbove = above;
    ExponentialBelow = below;
    UpperThreshold = upper;
    LowerThreshold = lower;
    DecimalPlaces = decimals;
}

void TSuperTrend::SetLogarithmic(bool logarithmic)
{
    Logarithmic = logarithmic ? 1 : 0;
    // The pens hold their own copy of the flag, slot 0 included, so both have to change together.
    for (TSuperTrendPen& pen : Pens)
        pen.SetLogarithmic(logarithmic);
}

bool TSuperTrend::ReplacePenNameText(const wchar_t* find, const wchar_t* replacement)
{
    bool changed = false;
    for (int slot = 1; slot <= PenCount; ++slot) {
        TSuperTrendPen& pen = Pens[std::size_t(slot)];
        // Replace comes last in the condition, so names of pens without a configured tag are not
        // altered. The loop goes on after a hit, to reach the remaining pens.
        if (pen.GetTag() != nullptr && pen.GetTag()->IsConfigured()
            && pen.GetName().Replace(find, replacement))
            changed = true;
    }
    return changed;
}

void TSuperTrend::RecalcBounds()
{
    if (Frame != nullptr)
        SetCorners(Frame->Left(), Frame->Top(), Frame->Right(), Frame->Bottom());
}

void TSuperTrend::SetCornerPoints(const TMMIPoint* first, const TMMIPoint* second)
{
    // Both points are needed; with one missing, neither the corners nor the frame change.
    if (first == nullptr || second == nullptr)
        return;
    TMathRect::SetFirstCorner(first);
    TMathRect::SetSecondCorner(second);
    FrameFromCorners();
    // The frame has to follow, or the next RecalcBounds would pull the corners back to its old
    // place.
    if (Frame != nullptr)
        Frame->SetCornerPoints(first, second);
}

void TSuperTrend::AddOutlineToRegion(TMMIRegion* region) const { AddBoundsToRegion(region); }

void TSuperTrend::AddBoundsToRegion(TMMIRegion* region) const
{
    AddHostBoundsToRegion(*this, region);
}

void TSuperTrend::Draw(TPort* port)
{
    if (Window == nullptr && HostWindow == nullptr)
        return;
    // The group is drawn first, so that the chart lands on top of it.
    TPicture::Draw(port);
    RefreshViewNow();
}

int TSuperTrend::GetLayout() const
{
    constexpr int LastLayout = 3;
    return DisplayMode >= 0 && DisplayMode <= LastLayout ? DisplayMode : 0;
}

// The window id comes first: the save takes the window's copies by it.
void TSuperTrend::AttachToWindow(owl::TWindow* window)
{
    Window = window;
    // For a null window or one that is not a draw window the cast fails and the earlier WindowId
    // stays.
    if (const auto* drawWindow = dynamic_cast<const TDrawWindowRef*>(window))
        WindowId = drawWindow->GetWindowId();
    ViewMode = 0;
    if (TSuperTrendMgr* manager = GetSuperTrendMgr())
        manager->Register(*this);
    // The toolbar comes last because its controls need the new Window as parent.
    CreateToolbar();
}

// The configurator rebuilds the frame on every call, so that the group never
// holds a frame at corners the SuperTrend has left; the runtime keeps the
// first.
void TSuperTrend::BuildFrame()
{
    if (Frame != nullptr && IsRuntimeMode())
        return;
    // Frame is null before the old rectangle goes, so a RecalcBounds during the removal keeps the
    // present corners and does not read a deleted frame.
    if (TRectangle* old = std::exchange(Frame, nullptr))
        RemoveAndDelete(old);
    Frame = NewHostFrame(Left(), Top(), Right(), Bottom(), psInvisible);
    // From here the group owns the rectangle; Frame merely points to it.
    Append(Frame);
    RecalcBounds();
}
