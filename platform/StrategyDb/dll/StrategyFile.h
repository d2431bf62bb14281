#pragma once
// One strategy file held in memory: its bytes, checked against the format of
// StrategyDb.h once when it is read, and the places of its parts, so that
// serving a request can no longer fail on the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strategydb {

// How many selector words a request carries and whose record sizes apply.
enum class TLibraryKind { Vantik, Pel };

class TStrategyFile {
  public:
    // The file's checked bytes, or the status that refused them (CdbMalformed).
    static std::int16_t Parse(std::vector<unsigned char> bytes, TLibraryKind kind,
                              TStrategyFile& out);
    // Reads the file whole and parses it into out, unless out holds the file
    // as it is now: the same file of its volume, of the same size, last
    // written at the same time and beginning with the same header (the
    // stamp that tells a strategy's versions apart). Then out stays and only
    // the header is read. CdbCannotOpen when the file cannot be read or is
    // larger than the format allows.
    static std::int16_t Read(const std::string& path, TLibraryKind kind,
                             std::shared_ptr<const TStrategyFile>& out);

    // "MM/DD/YY" (the last two digits of the year) and "HH:MM:SS".
    std::string DateText() const;
    std::string TimeText() const;
    const char* Version() const;

    std::int32_t ControllerCount() const { return Controllers; }
    const unsigned char* Controller(std::int32_t index) const;

    // The category a request's selector words name (the first four words
    // only for the four-word library); null when the file has none.
    struct TCategory {
        std::int32_t Selectors[5];
        std::uint32_t RecordSize;
        std::uint32_t Count;
        std::size_t Offset;
    };
    const TCategory* Find(const std::int32_t* selectors) const;
    const unsigned char* Record(const TCategory& category, std::uint32_t index) const;

  private:
    // What tells one state of a file from another without reading it.
    struct TFileState {
        std::uint32_t Volume = 0;
        std::uint64_t Index = 0;
        std::uint64_t Size = 0;
        std::uint64_t LastWrite = 0;
        bool operator==(const TFileState&) const = default;
    };

    TFileState State;
    std::vector<unsigned char> Bytes;
    TLibraryKind Kind = TLibraryKind::Pel;
    std::uint16_t Stamp[6] = {};
    std::int32_t Controllers = 0;
    std::vector<TCategory> Categories;
};

} // namespace strategydb
