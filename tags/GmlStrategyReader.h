#pragma once
// Reads a control engine's strategy in the older record format (extension
// "GML"): its date stamp, the engine name kept in its header, and its
// objects as control-engine tags in per-item-type lists. Thirteen categories
// follow the 494-byte header; each starts with a byte (0 = empty) and holds
// records of a fixed size, of which the int32 at offset 40 says whether
// another follows. Older format versions store records shorter; they are
// read into the current layout.

#include <windows.h>

#include <cstdint>
#include <cstdio>

class TController;
class TStrategyTypeLists;
class TTimeDate;

namespace daskel {
class TFile;
}

// A strategy record file, read front to back.
class TGmlRecordFile {
  public:
    static constexpr int HeaderSize = 494;
    static constexpr int HeaderNameOffset = 49;
    static constexpr int HeaderVersionOffset = 426;
    static constexpr int HeaderNewFormatOffset = 430;

    TGmlRecordFile() = default;
    TGmlRecordFile(const TGmlRecordFile&) = delete;
    TGmlRecordFile& operator=(const TGmlRecordFile&) = delete;
    ~TGmlRecordFile();

    // Opens the file for reading as bytes; false when it cannot be opened.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return Stream != nullptr; }
    // Reads size bytes into buffer; a short read closes the file and
    // answers false.
    bool Read(void* buffer, int size);
    // Reads the header and keeps its format version; false as Read.
    bool ReadHeader(std::uint8_t (&header)[HeaderSize]);
    // The header's format is older than version: its new-format byte is 0
    // and version is above its format version.
    bool IsOlderThan(float version) const;

  private:
    std::FILE* Stream = nullptr;
    float FormatVersion = 0;
    std::uint8_t NewFormat = 0;
};

class TGmlStrategyReader {
  public:
    // The kind groups of MapGmlKind.
    enum TKindGroup : int { PointKinds, VariableKinds, OtherKinds };

    // The file's last-write time (local) into stamp; false, stamp unchanged,
    // when the file cannot be found.
    bool StampGml(const daskel::TFile& file, TTimeDate& stamp);
    // Renames the engine to the name in its strategy's header when that is
    // not blank. False, after a message, when the file cannot be opened
    // ("Cannot find the strategy file") or its header read (a read error).
    bool ApplyGmlEngineName(TController& engine, HWND parent);
    // The strategy objects of the engine into lists. False when the file
    // cannot be opened or its header read (no message), or when a category
    // fails (its message shows; the earlier categories' objects stay).
    bool LoadGml(int engineId, TStrategyTypeLists& lists, HWND parent);

    // The item type of a record's 16-bit kind word; 0 when none applies.
    // unitType is the item type of a point's I/O unit; byte203 the board
    // record's byte at offset 203.
    static int MapGmlKind(int kindWord, TKindGroup group, int unitType, std::uint8_t byte203);
};
