#include "alarms/AlarmColumnFormat.h"

namespace {

const owl::TStreamRegistration<TAlarmColumnFormat> AlarmColumnFormatRegistration;

} // namespace

TAlarmColumnFormat::TAlarmColumnFormat() : Widths{7, 7, 20, 10, 7, 10, 40} { Shown.fill(1); }

TAlarmColumnFormat* TAlarmColumnFormat::Clone() const
{
    auto* copy = new TAlarmColumnFormat;
    copy->Assign(this);
    return copy;
}

bool TAlarmColumnFormat::IsEqual(const Object& other) const
{
    const auto* format = dynamic_cast<const TAlarmColumnFormat*>(&other);
    return format != nullptr && Shown == format->Shown && Widths == format->Widths;
}

void TAlarmColumnFormat::Assign(const TAlarmColumnFormat* other)
{
    if (other == nullptr)
        return;
    Shown = other->Shown;
    Widths = other->Widths;
}

void TAlarmColumnFormat::Streamer::Write(owl::opstream& os) const
{
    const TAlarmColumnFormat& format = *Target();
    for (const auto* values : {&format.Shown, &format.Widths})
        for (const std::int32_t value : *values)
            os.WriteWord32(static_cast<owl::uint32>(value));
}

void TAlarmColumnFormat::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmColumnFormat& format = *Target();
    for (auto* values : {&format.Shown, &format.Widths})
        for (std::int32_t& value : *values)
            value = static_cast<std::int32_t>(is.ReadWord32());
}
