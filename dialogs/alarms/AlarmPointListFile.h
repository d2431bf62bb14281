#pragma once
// The comma-delimited list file of alarm points (".ADL" on export, any name
// on import): one header line of 165 columns (three string-table texts),
// then one record per point, each line ending in CR LF. The text is
// UTF-16LE, with a byte-order mark at the start of a new file, or 8-bit in
// the ANSI code page when the project writes its log files so.
//
// The records themselves are the points' own (their export record and
// their record reader); this file only frames them.

#include <cstdio>
#include <string>
#include <vector>

class TAlarmPoint;
class THugeBufferW;

// The header line, widened from the ANSI code page, appended to the text.
void AppendAlarmPointListHeader(THugeBufferW& text);

// Whether a list file's first bytes show 8-bit text: at least 31 bytes and
// none of the first 31 zero. Anything else is taken for UTF-16.
bool IsEightBitAlarmPointList(const std::string& bytes);

// Writes the points' records, in order, as the file at path: a new file
// gets the header line first (the old one, if any, is replaced); appending
// puts the records alone after what the file holds, in the file's own
// encoding. The text is built in the shared report buffer, which is
// renewed afterwards to give back what a large export made it grow to. The
// file is written beside path and takes its place only once complete, so a
// failure leaves the old file as it was; false, GetLastError telling why,
// then.
bool WriteAlarmPointList(const char* path, bool appending,
                         const std::vector<const TAlarmPoint*>& points);

// Reads the points of a list file in order, each record read once where
// it stands. An 8-bit file is read from a UTF-16 copy in the temporary
// folder, which goes when the reader does; the user's file is only read.
class TAlarmPointListReader {
  public:
    enum TOpenResult { Opened, NotOpened, NotAList };

    explicit TAlarmPointListReader(std::string path);
    ~TAlarmPointListReader();
    TAlarmPointListReader(const TAlarmPointListReader&) = delete;
    TAlarmPointListReader& operator=(const TAlarmPointListReader&) = delete;

    // Opens the file (NotOpened when it, or an 8-bit file's copy, cannot
    // be read or made) and checks that the text "Alarm Point Name,Control
    // Engine Name" lies within its first 1660 bytes (NotAList otherwise).
    TOpenResult Open();
    // Whether every record has been read.
    bool AtEnd() const { return Offset < 0; }
    // Fills the point from the next record: false after a failure that the
    // point's reader has shown, which ends the reading.
    bool ReadNext(TAlarmPoint& point);

  private:
    // Takes the 8-bit file's text into a UTF-16 copy and reads that
    // instead; false when the copy cannot be made or opened.
    bool ReadFromWideCopy();
    bool HasHeader();
    void Close();

    std::string Path;
    // The temporary copy of an 8-bit file; empty for a UTF-16 file.
    std::string Copy;
    std::FILE* File = nullptr;
    // The byte offset of the next record in the text after the header; -1
    // once all are read.
    int Offset = 0;
};
