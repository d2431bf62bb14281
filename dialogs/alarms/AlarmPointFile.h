#pragma once
// The single-point file (".ape") of the alarm-point list's export to and
// import from the "Exported AlarmPoints" folder: an object stream of its
// own, the stream's version marker (':' and 257) followed by one pointer to
// the point, without a file header. Having no header, it is written and
// read under the program's own file version, never under that of whatever
// file was read last (a project of an older version, say).

#include <memory>

class TAlarmPoint;

// The file written beside the path through the file-operation layer, then
// put in its place: false, an existing file left as it was, when the stream
// or a step of the layer fails.
bool WriteAlarmPointFile(const TAlarmPoint& point, const char* path);

enum class TAlarmPointFileRead {
    // The file is missing, cannot be opened, is empty or is cut inside the
    // stream's version marker.
    NotOpened,
    // The stream holds no alarm point: no version marker, cut short, of
    // another class or of one the program does not know.
    NoPoint,
    Read,
};
// The point the file holds, its own; null unless Read.
TAlarmPointFileRead ReadAlarmPointFile(const char* path, std::unique_ptr<TAlarmPoint>& point);
