/*
 * Keeps a control engine's name together with its id in the controller list. The name is what is
 * stored and compared; the id is looked up from it on reading and serves the report. The
 * controller list therefore has to be filled before the attribute is read, or the id becomes -1.
 */
#include "dynattr/DynAttrContStat.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "resources/foundation/StringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

namespace {

const owl::TStreamRegistration<TDynAttrContStat> DynAttrContStatRegistration;

} // namespace

TDynAttrContStat::TDynAttrContStat(int kind) : TDynAttrGraphic(kind) {}

TDynAttrContStat::TDynAttrContStat(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrContStat* TDynAttrContStat::Clone() const
{
    auto* copy = new TDynAttrContStat(GetKind());
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrContStat::AssignFrom(const TDynAttrContStat* source)
{
    if (source == nullptr)
        return false;
    AssignBase(source);
    engineName = source->engineName;
    // Name and id are copied as a pair, with no new lookup in the list.
    engineId = source->engineId;
    return true;
}

bool TDynAttrContStat::HasSameEngine(const TDynAttrContStat* other) const
{
    return other != nullptr && engineName.IsEqual(other->engineName);
}

void TDynAttrContStat::GetLinkedOperatorKinds(TIndexBitSet& kinds) const
{
    // The base clears the set, so it must run first; after the loop it would wipe the kinds just
    // set.
    TDynAttrGraphic::GetLinkedOperatorKinds(kinds);
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        if (kind != DisplayContStatKind)
            kinds.Set(kind);
}

// The kind's text lies beyond the named operator-driven kinds, so the
// header takes it directly.
void TDynAttrContStat::AppendReport(THugeBufferW& report) const
{
    report.Append(TStringResourceW(IDS_OPERATOR_ATTR_KIND_BASE + DisplayContStatKind).GetText());
    report.Append(L":\r\n");
    const TControllerList* list = GetControllerList();
    const TController* engine = list != nullptr ? list->FindById(engineId) : nullptr;
    if (engine == nullptr)
        return;
    report.Append(L"Display Status of             : ");
    report.Append(engine->GetName());
    report.Append(L"\r\n");
}

void TDynAttrContStat::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrContStat& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.engineName;
}

void TDynAttrContStat::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrContStat& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    is >> attr.engineName;
    const TControllerList* list = GetControllerList();
    const TController* engine = list != nullptr && attr.engineName.Length() > 0
        ? list->FindByName(attr.engineName.GetText())
        : nullptr;
    // An unknown engine gives -1 but the name is kept, so it is written back unchanged and can
    // match at a later read.
    attr.engineId = engine != nullptr ? engine->GetId() : -1;
}
