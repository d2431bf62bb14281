#pragma once
// Project files as older versions hold them, for tests of the reader: each
// field by the version that introduced it, with a value of its own, and one
// window record, «Boiler» with id 12.

#include "foundation/streams/FileHeader.h"

#include "support/StreamBytes.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace testing_support {

inline Bytes WideRecord(const std::wstring& text) { return Record("TVantikStringW", WideText(text)); }

// An 8-bit string record of the capacity as files before "A8.6a" hold it.
inline Bytes NarrowRecord(const std::string& text, std::uint8_t capacity)
{
    Bytes buffer(capacity, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    return Record("TVantikString", Concat({{capacity}, buffer}));
}

inline Bytes Raw4(std::int32_t value) { return Word32(static_cast<std::uint32_t>(value)); }

// A rectangle's record: its corners, no angle, and the frame of the corners.
inline Bytes MathRectRecord(int x1, int y1, int x2, int y2)
{
    return Record("TMathRect", Concat({Raw4(x1), Raw4(y1), Raw4(x2), Raw4(y2), Raw4(0), Raw4(x1),
                                       Raw4(y1), Raw4(x2), Raw4(y2)}));
}

// The fields of the project file, by the version that introduced them.
enum ProjectFileField : unsigned {
    Options = 1U << 0,
    NarrowPassword = 1U << 1,
    WidePassword = 1U << 2,
    Machine = 1U << 3,
    RuntimeLog = 1U << 4,
    AppManagers = 1U << 5,
    Recipes = 1U << 6,
    Trends = 1U << 7,
    Alarms = 1U << 8,
    SuperTrends = 1U << 9,
    Colours = 1U << 10,
    LoginFiles = 1U << 11,
    Snapshots = 1U << 12,
    SearchGrouped = 1U << 13,
    Reserved = 1U << 14,
    LoginGroups = 1U << 15,
    Centring = 1U << 16,
    OlderEditors = 1U << 17,
};

// The fields of a file of "A8.0b".
inline constexpr unsigned FieldsOfA80b = NarrowPassword | Machine | RuntimeLog | AppManagers
    | Recipes | Trends | Alarms | SuperTrends | Colours;

inline Bytes When(unsigned fields, unsigned field, const Bytes& bytes)
{
    return (fields & field) != 0 ? bytes : Bytes{};
}

// The fields before the window records of a file holding the given ones,
// each with a value of its own; every object pointer is null (a new
// default object).
inline Bytes FieldsBeforeWindows(unsigned fields)
{
    return Concat({
        When(fields, Options, Concat({Word16(3), Word16(9)})),
        When(fields, NarrowPassword, NarrowRecord("", 16)),
        When(fields, WidePassword, WideRecord(L"")),
        When(fields, Machine, Concat({Word32(0), NullPointer})),
        When(fields, RuntimeLog, NullPointer),
        NullPointer, NullPointer, NullPointer, NullPointer, NullPointer, // engines .. window managers
        When(fields, AppManagers, NullPointer),
        When(fields, Recipes, NullPointer),
        NullPointer, NullPointer, // runtime setup, event log
        When(fields, Trends, NullPointer),
        When(fields, Alarms, Concat({NullPointer, NullPointer, NullPointer})),
        When(fields, SuperTrends, NullPointer),
        When(fields, Colours, Concat({Raw4(0x010203), Bytes(60, 0x11)})),
    });
}

// One window record, its name in the form of the file's version.
inline Bytes WindowRecords(unsigned fields)
{
    const bool wide = (fields & WidePassword) != 0;
    return Concat({Word32(1), wide ? WideRecord(L"Boiler") : StringBytes("Boiler"), Raw4(12)});
}

inline Bytes FieldsAfterWindows(unsigned fields)
{
    return Concat({
        When(fields, LoginFiles, Concat({VantikStringPointer("C:\\U.dat"), NullPointer})),
        When(fields, Snapshots, NullPointer),
        When(fields, SearchGrouped, Word32(1)),
        When(fields, Reserved, Concat({WideRecord(L"a"), WideRecord(L"b"), WideRecord(L"c"),
                                       WideRecord(L"d"), Raw4(77)})),
        When(fields, LoginGroups, Concat({Word32(6), NullPointer})),
        When(fields, Centring,
             Concat({MathRectRecord(1, 2, 3, 4), Word32(1)})),
        When(fields, OlderEditors, Word32(1)),
    });
}

// The fields after the header of a file holding the given ones.
inline Bytes Body(unsigned fields)
{
    return Concat({FieldsBeforeWindows(fields), WindowRecords(fields), FieldsAfterWindows(fields)});
}

// A whole project file of the version: the header, then the fields after
// it.
inline Bytes ProjectFileOfVersion(const std::string& version, unsigned fields)
{
    constexpr std::size_t VersionAt = 22;
    Bytes file = Written([](owl::opstream& os) { WriteFileHeader(os, fkProject); });
    std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(Prefix.size() + VersionAt), 16, 0);
    std::copy(version.begin(), version.end(),
              file.begin() + static_cast<std::ptrdiff_t>(Prefix.size() + VersionAt));
    return Concat({file, Body(fields)});
}

} // namespace testing_support
