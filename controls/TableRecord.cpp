// The table's record in a window file and its lines in the report.

#include "controls/ControlFont.h"
#include "controls/Table.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/ReportBuffer.h"
#include "graphics/model/Graphic.h"
#include "owl/OwnedPointer.h"

#include <commctrl.h>

#include <cstring>

namespace {

const owl::TStreamRegistration<TTable> TableRegistration;

// Colour, font and the header flag.
constexpr const char* TableAppearanceVersion = "A8.0c";
// A file older than this has no relative offsets flag; Read then leaves the flag at 0.
constexpr const char* RelativeOffsetsVersion = "A8.3n";
constexpr const char* IndexTitleVersion = "A8.6a";

// The fewest bytes a column entry takes: its slot word and a pointer tag.
constexpr owl::uint64 SmallestEntryBytes = 5;

// Adds the fail bit to whatever state is already set. Later Good() tests then stop the reading,
// which is how a bad record ends without an exception here.
void Refuse(owl::ipstream& is) { is.SetState(is.State() | owl::pstream::failbit); }

// A value that is neither left nor center reads as "Right", so the report has a text for whatever
// number the column holds.
const wchar_t* AlignmentText(int alignment)
{
    switch (alignment) {
    case TTableDynAttr::aLeft:
        return L"Left";
    case TTableDynAttr::aCenter:
        return L"Center";
    default:
        return L"Right";
    }
}

const wchar_t* Int64DisplayText(int display)
{
    switch (display) {
    case TTableDynAttr::fDecimal:
        return L"Decimal";
    case TTableDynAttr::fHexadecimal:
        return L"Hex";
    default:
        return L"Binary";
    }
}

// Each report line is formatted in a buffer of this many characters.
constexpr int TableReportLineCharacters = 1024;

} // namespace

// Font must be set before this call; Streamer::Write makes the default font first when there is
// none.
void TTable::WriteFont(owl::opstream& os) const { WriteLogFontFields(os, Font->GetLogFont()); }

// Replaces Font only after the whole font record has been read and checked. A refused record
// leaves the earlier font in place.
void TTable::ReadFont(owl::ipstream& is)
{
    LOGFONTA logFont = {};
    const std::string face = ReadLogFontFields(is, logFont);
    // A face name must fit the logical font's 32 bytes with its NUL.
    if (!is.Good() || face.size() >= LF_FACESIZE) {
        Refuse(is);
        return;
    }
    // The size test above makes this copy fit: the longest name let through has 31 characters, and
    // its NUL fills the last byte.
    std::strcpy(logFont.lfFaceName, face.c_str());
    Font = MakeControlFont(logFont);
}

// Reads the slot and column pairs that Streamer::Write puts out for occupied slots. Slots not
// named in the file are left as they were. A bad count or slot fails the stream, but columns
// already read stay in the table.
void TTable::ReadColumns(owl::ipstream& is)
{
    int count = 0;
    is >> count;
    // The negative test comes first because the cast would turn -1 into a huge unsigned number.
    // The second test bounds the loop by the data: 10 entries need at least 50 bytes.
    if (count < 0 || !is.Holds(static_cast<owl::uint64>(count), SmallestEntryBytes))
        return Refuse(is);
    for (int i = 0; i < count && is.Good(); ++i) {
        // Starts outside the valid range, so a read that leaves it unset is refused and not taken
        // for slot 0.
        int slot = -1;
        is >> slot;
        if (slot < 0 || slot >= SlotCount)
            return Refuse(is);
        std::unique_ptr<TTableDynAttr> column = owl::ReadOwnedPointer<TTableDynAttr>(is);
        if (column)
            column->tableOwner = this;
        // A null entry empties the slot, and a slot named twice keeps the later column; the
        // earlier one is destroyed by the move.
        Columns[static_cast<std::size_t>(slot)] = std::move(column);
    }
}

// Saving also updates the table: widths, order and count are taken from the live list, a missing
// font is made, and the columns are numbered again. The order of the fields is the file format, so
// a change here needs the same change in Read.
void TTable::Streamer::Write(owl::opstream& os) const
{
    TTable& table = *Target();
    WriteGraphicBasePart(&table, os);
    int count = 0;
    if (table.ListView != nullptr) {
        const HWND header = reinterpret_cast<HWND>(SendMessageW(table.ListView, LVM_GETHEADER, 0, 0));
        // Capped at the same limit that Read accepts, so a saved count is not refused on loading.
        count = std::min(static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)),
                         ListColumnCount);
        SendMessageW(table.ListView, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(table.ColumnOrder.data()));
        for (int i = 0; i < count; ++i)
            table.ColumnWidths[static_cast<std::size_t>(i)] = static_cast<int>(
                SendMessageW(table.ListView, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    }
    // Without a list window the count is 0 and no width and order pairs follow.
    table.StoredColumnCount = count;
    os << count;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        os << table.ColumnWidths[i] << table.ColumnOrder[i];
    os << table.BackgroundColor;
    if (!table.Font)
        table.MakeDefaultFont();
    table.WriteFont(os);
    os << table.UseFontForHeader;
    // ReadColumns takes this many entries, so it must equal the number of occupied slots the loop
    // below writes.
    os << table.CountColumns();
    for (std::size_t slot = 0; slot < table.Columns.size(); ++slot) {
        TTableDynAttr* column = table.Columns[slot].get();
        if (column == nullptr)
            continue;
        // Numbered from 1 because list column 0 is the index column: slot 0 becomes table number
        // 1. OnTagValue finds the column by this number.
        column->tableNumber = static_cast<int>(slot) + 1;
        os << static_cast<int>(slot) << static_cast<const TTableDynAttr*>(column);
    }
    table.TakeOwnerWindowId();
    os << static_cast<owl::uint32>(table.WindowId);
    os << table.RelativeOffsets;
    os << table.IndexTitle;
}

// Takes the fields in the order Write puts them out. Each field a file may lack gets its default,
// so nothing from an earlier state of the table remains in it.
void TTable::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TTable& table = *Target();
    ReadGraphicBasePart(&table, is);
    int count = 0;
    is >> count;
    if (count < 0 || count > ListColumnCount)
        return Refuse(is);
    table.StoredColumnCount = count;
    // Entries past the stored count stay at -1, which FitColumns treats as a column without a
    // width.
    table.ColumnWidths.fill(-1);
    table.ColumnOrder.fill(-1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        is >> table.ColumnWidths[i] >> table.ColumnOrder[i];
    // Files older than this version hold none of the three fields. Reading them anyway would take
    // the column count for a colour and shift everything after it.
    if (CompareFileVersion(TableAppearanceVersion) == fvOlder) {
        table.BackgroundColor.SetRGB(255, 255, 255);
        table.MakeDefaultFont();
        table.UseFontForHeader = 0;
    } else {
        is >> table.BackgroundColor;
        table.ReadFont(is);
        is >> table.UseFontForHeader;
    }
    // Stops here after a refused font, before the columns are touched.
    if (!is.Good())
        return;
    table.ReadColumns(is);
    owl::uint32 windowId = 0;
    is >> windowId;
    table.WindowId = static_cast<int>(windowId);
    table.RelativeOffsets = 0;
    if (CompareFileVersion(RelativeOffsetsVersion) != fvOlder)
        is >> table.RelativeOffsets;
    // Set before the version test, so an older file ends up with this title.
    table.IndexTitle.Assign(L"Index", 0);
    if (CompareFileVersion(IndexTitleVersion) != fvOlder)
        is >> table.IndexTitle;
}

void TTable::WriteReport() const
{
    TGraphic::WriteReport();
    // The base class part has run by now; without a report buffer there is nothing to add the
    // table's lines to.
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    auto line = [&report](const wchar_t* format, auto... values) {
        AppendReportFormat(report, TableReportLineCharacters, format, values...);
    };
    line(L"Backgrouond Color             : Red = %d, Grreen = %d, Blue = %d\r\n\r\n",
         BackgroundColor.GetRed(), BackgroundColor.GetGreen(), BackgroundColor.GetBlue());
    line(L"Index Column: %ls", TextOrEmpty(&IndexTitle));
    report.Append(L"\r\n");
    WriteListFontReport(Font.get(), UseFontForHeader);
    line(L"Use Relative Offsets          : %ls\r\n\r\n", ReportYesNo(RelativeOffsets != 0));
    report.Append(L"Configured Tables :\r\n");
    for (std::size_t slot = 0; slot < Columns.size(); ++slot) {
        const TTableDynAttr* column = Columns[slot].get();
        if (column == nullptr)
            continue;
        // Shows the slot counted from 1, the same number Write gives the column: slot 2 prints as
        // "Table 3".
        line(L"Table %d                      :\r\n", static_cast<int>(slot) + 1);
        line(L"Table Name                    : %ls\r\n", TextOrEmpty(column->description.get()));
        line(L"Align Data                    : %ls\r\n", AlignmentText(column->alignment));
        line(L"Display Int64 as              : %ls\r\n", Int64DisplayText(column->int64Format));
        line(L"Float Number of Decimal Places: %d\r\n\r\n", column->decimalPlaces);
    }
}
