/*
 * Copies, compares and streams an axis binding, each time handling the dynamic attribute part
 * before the binding's own fields. Write and Read must keep the same field order, because the
 * fields follow one another in the stream. The owner and the float values are neither streamed nor
 * compared.
 */
#include "trends/XYValue.h"

#include "foundation/streams/FileVersion.h"

namespace {

const owl::TStreamRegistration<TXYValue> XYValueRegistration;

} // namespace

TXYValue::TXYValue(int id, char axis, TXYPlot* owner) : Id(id), Axis(axis), Owner(owner) {}

TXYValue::TXYValue(owl::streamable_init init) : TDynamicAttr(init) {}

TXYValue::~TXYValue() = default;

TXYValue* TXYValue::Clone() const
{
    auto* copy = new TXYValue(-1, 'X', nullptr);
    copy->CopyFrom(this);
    return copy;
}

void TXYValue::CopyFrom(const TXYValue* source)
{
    if (source == nullptr)
        return;
    Assign(source);
    Id = source->Id;
    Axis = source->Axis;
    InUse = source->InUse;
    Owner = nullptr;
    if (Values && source->Values)
        *Values = *source->Values;
}

bool TXYValue::IsSameAs(const TXYValue* other) const
{
    return other != nullptr && TDynamicAttr::IsEqual(*other) && Id == other->Id
        && Axis == other->Axis && InUse == other->InUse;
}

void TXYValue::MakeValues(int count)
{
    Values = std::make_unique<std::vector<float>>(static_cast<std::size_t>(count), 0.0F);
}

void TXYValue::Streamer::Write(owl::opstream& os) const
{
    const TXYValue& value = *Target();
    WriteDynamicAttrBasePart(&value, os);
    os << value.Id << value.Axis << value.InUse;
}

void TXYValue::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TXYValue& value = *Target();
    ReadDynamicAttrBasePart(&value, is);
    is >> value.Id >> value.Axis;
    // A stream from before the flag was stored has nothing after the axis, so the flag is cleared
    // first and stays 0 for it.
    value.InUse = 0;
    if (FileVersionHolds("A5.0d"))
        is >> value.InUse;
    // Values left from an earlier use would not belong to the binding just read.
    value.Values.reset();
}
