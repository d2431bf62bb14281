#pragma once
// What the tests of the alarm-point list files share: points watching a tag
// of the engine 3 "PLANT", their records, and wide text as file bytes.

#include "alarms/AlarmPoint.h"
#include "foundation/text/HugeBuffer.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/AlarmPointTesting.h"

#include <memory>
#include <string>

namespace alarm_list_file_testing {

// UTF-16LE bytes of the text, no mark.
inline std::string Utf16Bytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
}

// A value point of the id and name watching "Level" of the engine.
inline TAlarmPoint* NewListFilePoint(int id, const wchar_t* name)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = 3;
    tag->SetEngineName("PLANT");
    tag->SetName("Level");
    tag->objectId = 21;
    tag->itemType = itFloat;
    TAlarmPoint* point = testing_support::NewAlarmPoint(id, tag);
    point->SetWideName(name);
    return point;
}

// The record such a point of the name exports, CR LF included.
inline std::wstring ListFileRecord(const wchar_t* name)
{
    THugeBufferW record(16, 0);
    const std::unique_ptr<TAlarmPoint> point(NewListFilePoint(1, name));
    point->ExportTag(record);
    return record.GetText();
}

} // namespace alarm_list_file_testing
