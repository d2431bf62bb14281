#pragma once
// The run-time half of the log files: the slots a log's lines and header wait
// in, the clock the writer reads, and the writer's state inside TFileAccess.
// The configurator never writes logs; the runtime shares this code.

#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"

#include <windows.h>

#include <deque>
#include <memory>
#include <string>

class TProjectContext;
class TTimeDate;
class TVantikStringW;

// Where the writer takes the local time from when a file name or a time
// stamp needs the clock rather than the time the owner passes in: the week
// day of a weekly name, a trigger name, the hundredths of a stamp. Tests set
// a clock of their own.
class TLogClock {
  public:
    virtual ~TLogClock() = default;
    virtual SYSTEMTIME LocalTime() const = 0;
};

// The computer's local clock.
const TLogClock& SystemLogClock();

// The system's text for the calling thread's last error in a message box.
void ShowSystemErrorBox(const char* caption);

// One block of text and the file it goes into: the lines waiting for the
// current file, the header of new files, or a failed write waiting for its
// retry.
class TLogSlot {
  public:
    enum : int { DataKind = 0, HeaderKind = 1 };

    explicit TLogSlot(int kind);
    virtual ~TLogSlot();
    TLogSlot(const TLogSlot&) = delete;
    TLogSlot& operator=(const TLogSlot&) = delete;

    // A copy of the file and the text, of the same kind.
    virtual std::unique_ptr<TLogSlot> Clone() const = 0;
    // Characters of a wide text, bytes of an 8-bit one.
    virtual int Length() const = 0;
    virtual void ClearText() = 0;
    // The text begins with '/' or, in any letter case, with "Date": a
    // comment or column-title header, written into new files only.
    virtual bool IsCommentOrTitle() const = 0;
    // The bytes a complete write of the text puts into the file.
    virtual DWORD ExpectedBytes() const = 0;
    // Appends the text to the end of the open file.
    virtual BOOL WriteTo(HANDLE file, DWORD* written) = 0;

    daskel::TFile& GetFile() const { return *File; }
    int GetKind() const { return Kind; }

  private:
    std::unique_ptr<daskel::TFile> File;
    int Kind;
};

// A slot over one kind of text: THugeBufferW for the text logs, THugeBuffer
// for the 8-bit records of TFileAccessA.
template <class Buffer>
class TLogSlotOf final : public TLogSlot {
  public:
    // An empty file and an empty text of the room the log kind starts with.
    explicit TLogSlotOf(int kind);
    // Takes the text over.
    TLogSlotOf(int kind, std::unique_ptr<Buffer> text);

    std::unique_ptr<TLogSlot> Clone() const override;
    int Length() const override { return Text->Length(); }
    void ClearText() override { Text->Clear(); }
    bool IsCommentOrTitle() const override;
    DWORD ExpectedBytes() const override;
    BOOL WriteTo(HANDLE file, DWORD* written) override;

    Buffer& GetText() const { return *Text; }
    // The slot owns the new text from now on; the old one is deleted.
    void SetText(std::unique_ptr<Buffer> text) { Text = std::move(text); }
    // line and a line end.
    void AppendLine(const Buffer& line);

  private:
    std::unique_ptr<Buffer> Text;
};

using TLogSlotW = TLogSlotOf<THugeBufferW>;
using TLogSlotA = TLogSlotOf<THugeBuffer>;

// What the writer keeps between lines. Results of the writer use -1 for
// success and 0 for failure.
struct TFileAccessWriterState {
    TFileAccessWriterState();
    ~TFileAccessWriterState();
    TFileAccessWriterState(const TFileAccessWriterState&) = delete;
    TFileAccessWriterState& operator=(const TFileAccessWriterState&) = delete;

    // The current file and the lines waiting for it; the header text and
    // the file it goes into, which follows the current file.
    std::unique_ptr<TLogSlot> DataSlot;
    std::unique_ptr<TLogSlot> HeaderSlot;
    // Failed writes: new ones at the front, retries from the back.
    std::deque<std::unique_ptr<TLogSlot>> RetryQueue;
    // Set until the first line has named the file.
    int FirstWritePending = 1;
    int FileOpen = 0;
    int LinesInBuffer = 0;
    // The bytes an incomplete write put into the file; -1 when none.
    int OutstandingWriteCount = -1;
    HANDLE FileHandle = INVALID_HANDLE_VALUE;
    DWORD PositionBeforeWrite = 0;
    int WriteFailurePending = 0;
    int DirectoryFailurePending = 0;
    bool OpenErrorReported = false;
    bool ShortWriteReported = false;
    const TLogClock* Clock;
};
