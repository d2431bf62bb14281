/*
 * Keeps the alarm list's column layout in two parallel arrays indexed by column, one of show flags
 * and one of widths. Copying, streaming and the text report all work from these arrays. Clone goes
 * through Assign, so a copy takes the same values as an assignment. The streamer's Write and Read
 * walk the arrays in the same order, which is what fixes the record layout.
 */
#include "alarms/AlarmColumnFormat.h"

#include "foundation/StoredEqual.h"
#include "foundation/text/HugeBuffer.h"

#include <string>

namespace {

const owl::TStreamRegistration<TAlarmColumnFormat> AlarmColumnFormatRegistration;

// The report labels of the columns, in column order.
constexpr const wchar_t* ColumnLabels[TAlarmColumnFormat::ColumnCount] = {
    L"Time Column                   : ", L"Date Column                   : ",
    L"Name Column                   : ", L"State Column                  : ",
    L"Priority Column               : ", L"Value Column                  : ",
    L"Comment Column                : "};

} // namespace

TAlarmColumnFormat::TAlarmColumnFormat() : Widths{7, 7, 20, 10, 7, 10, 40} { Shown.fill(1); }

TAlarmColumnFormat* TAlarmColumnFormat::Clone() const
{
    auto* copy = new TAlarmColumnFormat;
    copy->Assign(this);
    return copy;
}

bool TAlarmColumnFormat::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TAlarmColumnFormat::Assign(const TAlarmColumnFormat* other)
{
    if (other == nullptr)
        return;
    Shown = other->Shown;
    Widths = other->Widths;
}

void TAlarmColumnFormat::WriteReport(THugeBufferW& report) const
{
    for (int column = 0; column < ColumnCount; ++column) {
        if (Shown[column] == 0)
            continue;
        std::wstring line = ColumnLabels[column];
        // A shown Name column of width 20 ends its line with "Width = 20"; a pixel width is
        // printed as stored, with PixelWidthBase still in it.
        line += L"Width = " + std::to_wstring(Widths[column]) + L"\r\n";
        report.Append(line.c_str());
    }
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
    // Must match the order in Write: seven flags, then seven widths, with no count or tag between
    // them. Swapping the arrays would load widths as flags.
    for (auto* values : {&format.Shown, &format.Widths})
        for (std::int32_t& value : *values)
            value = static_cast<std::int32_t>(is.ReadWord32());
}
