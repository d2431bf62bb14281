#include "dialogs/alarms/AlarmPointFile.h"

#include "alarms/AlarmPoint.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "owl/ObjStream.h"
#include "owl/OwnedPointer.h"
#include "project/ObjectStreamFile.h"

#include <exception>

bool WriteAlarmPointFile(const TAlarmPoint& point, const char* path)
{
    const TFileVersionScope own(CurrentFormatVersion);
    return WriteObjectStreamFile(path, [&point](owl::opstream& os) { os << &point; });
}

// A file without the version marker would be read as a stream of the
// oldest layout: no file of this kind is one.
TAlarmPointFileRead ReadAlarmPointFile(const char* path, std::unique_ptr<TAlarmPoint>& point)
{
    point.reset();
    owl::ifpstream is(path, std::ios_base::in | std::ios_base::binary);
    if (!is.FileBuffer()->is_open() || !is.Good())
        return TAlarmPointFileRead::NotOpened;
    if (is.GetVersion() == 0)
        return TAlarmPointFileRead::NoPoint;
    const TFileVersionScope own(CurrentFormatVersion);
    try {
        std::unique_ptr<TAlarmPoint> read = owl::ReadOwnedPointer<TAlarmPoint>(is);
        if (read == nullptr || !is.Good())
            return TAlarmPointFileRead::NoPoint;
        point = std::move(read);
    } catch (const std::exception&) {
        return TAlarmPointFileRead::NoPoint;
    }
    return TAlarmPointFileRead::Read;
}
