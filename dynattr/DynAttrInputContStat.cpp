/*
 * Keeps a list of control-engine ids and one owned colour for each status group, and answers which
 * colour a given status takes. A newly built attribute gets its colours from DefaultStatusColor,
 * while one built for the stream has none until Streamer::Read fills them. Ids are looked up in
 * the control-engine list at the moment of use, so an id may stay listed after its engine is gone.
 * The engine text is stored apart from the ids, and a change to them does not reach it until
 * BuildEngineText runs.
 */
#include "dynattr/DynAttrInputContStat.h"

#include "dynattr/AttrKinds.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

namespace {

const owl::TStreamRegistration<TDynAttrInputContStat> DynAttrInputContStatRegistration;

// Files from this version on hold the Last Known Value colour and the list
// of engine ids; older ones name one engine in the engine text.
constexpr const char* EngineListVersion = "A8.0c";

// The default of a status colour: attached is green, the others are copies
// of the open project's engine-status colours.
std::unique_ptr<TMMIColor> DefaultStatusColor(int index)
{
    // Ordered by the colour indexes of the class. The entry for AttachedColor is -1 because green
    // is fixed and not looked up; a new index needs its entry here too.
    static constexpr int ProjectColor[TDynAttrInputContStat::StatusColorCount] = {
        -1, escDetachedByUser, escCommFailure, escLastKnownValue};
    if (ProjectColor[index] < 0)
        return std::make_unique<TMMIColor>(0, 255, 0);
    const COLORREF value = OpenProjectEngineStatusColor(ProjectColor[index]);
    auto color = std::make_unique<TMMIColor>(GetRValue(value), GetGValue(value), GetBValue(value));
    // The three colour macros use the low three bytes, and the top byte carries the flags:
    // 0x02FF8040 gives red 0x40, green 0x80, blue 0xFF and flags 2.
    color->SetFlags(static_cast<std::uint8_t>(value >> 24));
    return color;
}

// The colour index of a status, -1 for none.
int StatusColorIndex(int status)
{
    // Status codes and colour indexes are numbered differently, so one must not stand in for the
    // other: status 2 gives index 1, status 1 gives index 2.
    switch (status) {
        case TController::StatusGood:
            return TDynAttrInputContStat::AttachedColor;
        case 2:
            return TDynAttrInputContStat::DetachedByUserColor;
        case 1:
        case TController::StatusCommFailure:
            return TDynAttrInputContStat::CommFailureColor;
        case TController::StatusLastKnownValue:
            return TDynAttrInputContStat::LastKnownValueColor;
        default:
            return -1;
    }
}

const TController* FindEngineById(int id)
{
    const TControllerList* list = GetControllerList();
    return list != nullptr ? list->FindById(id) : nullptr;
}

// The id of the engine of that name (case ignored), -1 for an empty name or
// one no engine has.
int EngineIdOfName(const TVantikString& name)
{
    const TControllerList* list = GetControllerList();
    if (list == nullptr || name.Length() == 0)
        return -1;
    const TController* engine = list->FindByName(name.GetText());
    return engine != nullptr ? engine->GetId() : -1;
}

} // namespace

TDynAttrInputContStat::TDynAttrInputContStat(int kind) : TDynAttrGraphic(kind)
{
    for (int i = 0; i < StatusColorCount; ++i)
        statusColors[static_cast<std::size_t>(i)] = DefaultStatusColor(i);
}

TDynAttrInputContStat::TDynAttrInputContStat(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrInputContStat* TDynAttrInputContStat::Clone() const
{
    auto* copy = new TDynAttrInputContStat(GetKind());
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrInputContStat::AssignFrom(const TDynAttrInputContStat* source)
{
    if (source == nullptr)
        return false;
    AssignBase(source);
    engineText = source->engineText;
    engineIds = source->engineIds;
    // Each attribute owns its colours, so they are copied by content. A colour already present is
    // assigned in place, which keeps pointers handed out by GetStatusColor usable; a null source
    // colour deletes the one here.
    for (std::size_t i = 0; i < statusColors.size(); ++i) {
        const TMMIColor* color = source->statusColors[i].get();
        if (color == nullptr)
            statusColors[i].reset();
        else if (statusColors[i])
            statusColors[i]->Assign(color);
        else
            statusColors[i] = std::make_unique<TMMIColor>(*color);
    }
    return true;
}

bool TDynAttrInputContStat::HasSameSettings(const TDynAttrInputContStat* other) const
{
    if (other == nullptr || !TDynamicAttr::IsEqual(*other) || !engineText.IsEqual(other->engineText)
        || engineIds != other->engineIds)
        return false;
    for (std::size_t i = 0; i < statusColors.size(); ++i)
        if (!SameParts(statusColors[i].get(), other->statusColors[i].get()))
            return false;
    return true;
}

void TDynAttrInputContStat::GetLinkedEngineKinds(TIndexBitSet& kinds) const
{
    TDynAttrGraphic::GetLinkedEngineKinds(kinds);
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        if (kind != ContStatKind)
            kinds.Set(kind);
}

void TDynAttrInputContStat::GetStatusColor(int status, TMMIColor** color, int* found) const
{
    if (found != nullptr)
        *found = 1;
    const int index = StatusColorIndex(status);
    // The attribute still owns the colour it hands out, so the caller must not delete it or keep
    // the pointer past the attribute's end or a new Read.
    if (index >= 0 && color != nullptr)
        *color = statusColors[static_cast<std::size_t>(index)].get();
}

// Streamer::Write stores the engine text as it stands, so this has to run after a change to
// engineIds if the file is to name the same engines.
void TDynAttrInputContStat::BuildEngineText()
{
    engineText.Clear();
    for (std::size_t i = 0; i < engineIds.size(); ++i) {
        const TController* engine = FindEngineById(engineIds[i]);
        if (engine == nullptr)
            continue;
        if (i > 0)
            engineText.Append('\n');
        engineText.Append(engine->GetName());
    }
}

void TDynAttrInputContStat::AppendReport(THugeBufferW& report) const
{
    AppendEngineAttrHeader(report, GetKind());
    for (int id : engineIds) {
        const TController* engine = FindEngineById(id);
        if (engine == nullptr)
            break;
        report.Append(L"Status of                     : ");
        report.Append(engine->GetName());
        report.Append(L"\r\n");
    }
}

// Read depends on this order. The listed form is written whatever version was loaded: four
// colours, then the id count ahead of the ids.
void TDynAttrInputContStat::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrInputContStat& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.engineText;
    for (const auto& color : attr.statusColors)
        WriteColorPointer(os, color.get());
    os << static_cast<int>(attr.engineIds.size());
    for (int id : attr.engineIds)
        os << id;
}

void TDynAttrInputContStat::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrInputContStat& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    is >> attr.engineText;
    const bool listed = CompareFileVersion(EngineListVersion) != fvOlder;
    // LastKnownValueColor is 3, which is also the number of colours in an older record: indexes 0,
    // 1 and 2.
    const int storedColors = listed ? StatusColorCount : LastKnownValueColor;
    for (int i = 0; i < StatusColorCount; ++i) {
        auto& color = attr.statusColors[static_cast<std::size_t>(i)];
        color.reset(i < storedColors ? ReadColorPointer(is) : nullptr);
        if (!color)
            color = DefaultStatusColor(i);
    }
    attr.engineIds.clear();
    if (!listed) {
        // The name is resolved while loading, so the control-engine list has to hold the engine by
        // then; otherwise the list gets the single id -1.
        attr.engineIds.push_back(EngineIdOfName(attr.engineText));
        return;
    }
    int count = 0;
    is >> count;
    // Each id takes at least two bytes, so a count the rest of the record
    // cannot hold is damage.
    if (count < 0 || !is.Holds(static_cast<owl::uint64>(count), 2)) {
        // The fail bit lets the caller see the damage, and engineIds stays empty.
        is.SetState(is.State() | owl::pstream::failbit);
        return;
    }
    for (int i = 0; i < count && is.Good(); ++i) {
        int id = -1;
        is >> id;
        attr.engineIds.push_back(id);
    }
}
