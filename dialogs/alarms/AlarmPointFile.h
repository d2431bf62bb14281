#pragma once
// The single-point file (".ape") of the alarm-point list's export to and
// import from the "Exported AlarmPoints" folder: a single-object file
// (project/SingleObjectFile.h), the stream's version marker (':' and 257)
// followed by one pointer to the point.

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
