#pragma once
// The recipe transfers with the control engines. A download parser reads a
// download recipe block by block and sends its values through the scanner's
// writes; an uploader walks an upload format file, finds the variables and
// table ranges to read, and copies the template's comments and blank lines
// to the destination. The runtime's drivers open the files, call the steps
// block by block and do the reading and writing; the configurator holds
// both but never starts a transfer. Every refusal is a numbered text,
// logged as an event and, when the operator rather than a recipe manager
// started the transfer, shown in a box.
//
// The engine status box (TOpenControllerDialog) stops a transfer through
// its Cancel.

#include "foundation/system/DownloadInProgress.h"

#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace daskel {
class TFile;
}
class TQuelan200Tag;
class TReportingManager;
class TValue;

// The scanner's transfers of recipe values. The OPC client of the runtime
// registers its own; without one (as in the configurator) every transfer
// answers 0 without transferring anything, a write emptying its values.
struct TRecipeTransfers {
    // Writes the queued values of elements first .. last of the tag's item
    // (a chart's command with first 0 and last -1) and empties values.
    HRESULT (*WriteRange)(TQuelan200Tag& tag, void* writeContext, int first, int last,
                          std::vector<VARIANT>& values);
    // Writes count 64-bit values flattened into an array of their halves.
    HRESULT (*WriteArray)(int first, int second, SAFEARRAY* array, int count);
    // Registers the item names with the group.
    HRESULT (*RegisterItemNames)(void* group, const std::vector<std::string>& names);
    // Reads a variable's value as text.
    HRESULT (*ReadVariable)(TQuelan200Tag& tag, std::string& text);
};
void SetRecipeTransfers(const TRecipeTransfers* transfers);

// The refusals of both readers, as their steps answer them.
enum TRecipeCode : int {
    RecipeOk = 0,
    RecipeEndOfFile = 1,
    RecipeEndOfBlock = 2,
    RecipeTagSyntax = 3,
    RecipeValueSyntax = 4,
    RecipeNoEngine = 5,
    RecipeBadType = 6,
    RecipeBadChartState = 7,
    RecipeNoFile = 8,
    RecipeScanError = 9,
    RecipeRangeError = 10,
    RecipeNoRange = 2500,
    RecipeAborted = 2501,
    UploadFileInvalid = 4211,
    DownloadFileInvalid = 4212,
};

class TDownloadFileParser {
  public:
    // Raises downloadInProgress. manager: the recipe manager that started
    // the download, null for an operator's button.
    TDownloadFileParser(HWND owner, const daskel::TFile* recipeFile,
                        const TReportingManager* manager, int runtimeValue);
    virtual ~TDownloadFileParser();
    TDownloadFileParser(const TDownloadFileParser&) = delete;
    TDownloadFileParser& operator=(const TDownloadFileParser&) = delete;

    // The status box's cancel; the driver stops through the abort request.
    void Cancel() {}
    // The user's abort: every step tests it before it reads or writes on.
    void RequestAbort() { AbortRequested = true; }

    // Set by the driver.
    void SetFile(std::FILE* file) { File = file; }
    void SetGroup(void* group) { Group = group; }
    void SetCurrentItem(TQuelan200Tag* item) { CurrentItem = item; }
    void SetCurrentIndex(int index) { CurrentIndex = index; }

    // 0 header read, 1 end of file, 3 header syntax (also a line longer
    // than the format allows or holding a NUL), 5 engine not in the
    // project, 6 type word; in the order of ReadHeaderInto. A byte-order
    // mark before the file's first line is passed over.
    int ReadBlockHeader(TQuelan200Tag& tag);
    // 0 value read (a table element into value, anything else queued), 1
    // end of file, 2 end of block, 4 value syntax (an index no table can
    // hold, a line longer than the format allows or holding a NUL
    // included), 7 chart command.
    int ReadValue(TQuelan200Tag& tag, TValue& value);
    // Loads the element lines of the open table block and writes them in
    // contiguous ranges of at most 2048 strings. Answers the first failed
    // write, 1 end of file, 2 end of block, 3 a value type it cannot send,
    // 4 an index no table can hold (negative, or above MaxTableIndex,
    // written or taken after the previous) or a line holding a NUL, 4212 a
    // malformed block (a header without its blank line, a table block
    // without elements, a line longer than the format allows),
    // 2501 aborted before a write, E_FAIL aborted between lines. A line of
    // blanks alone ends the block as an empty line does. A chart block
    // sends the command ReadValue queued.
    HRESULT LoadTableBlock(TQuelan200Tag& tag, void* writeContext);
    // Whether a table block of the file holds a run of more than 4096
    // elements, an element line without an index counted as the one after
    // the previous; the file is rewound. False without a file.
    bool CheckTableRanges();
    // Writes the queued 64-bit values as one array of their halves, then
    // registers the current item. E_INVALIDARG when the array cannot be
    // built, E_FAIL when aborted.
    HRESULT WriteInt64Values(int first, int second);
    // Hands the current item's name to the group, unless aborted.
    void RegisterCurrentItem();
    // Logs the refusal as a "Recipe Download" event; a download the
    // operator started shows it in a box too.
    void ReportError(int code, const TQuelan200Tag* tag) const;

    int GetLineNumber() const { return LineNumber; }
    int GetCurrentIndex() const { return CurrentIndex; }
    bool HasInt64Queued() const { return Int64Queued; }
    const std::vector<VARIANT>& GetPendingValues() const { return PendingValues; }

  private:
    // The next line without its end; false at the end of the file.
    bool NextLine(std::string& line, bool* ended = nullptr);
    // Queues the value text by the tag's item type; false for a type that
    // cannot be sent.
    bool QueueValue(const TQuelan200Tag& tag, const std::string& text);
    HRESULT WriteRange(TQuelan200Tag& tag, void* writeContext, long long first, long long last);
    void ClearPending();

    void* Group = nullptr;
    TQuelan200Tag* CurrentItem = nullptr;
    HWND Owner;
    const daskel::TFile* RecipeFile;
    const TReportingManager* Manager;
    std::FILE* File = nullptr;
    int LineNumber = 0;
    int CurrentIndex = 0;
    std::vector<VARIANT> PendingValues;
    std::atomic<bool> AbortRequested{false};
    bool Int64Queued = false;
    int RuntimeValue;
};

// A recipe upload in progress. Cancel raises a flag that the transfer
// consults between its steps.
class TUploader {
  public:
    // The highest index a range may have in a template.
    static constexpr int RangeCapacity = 4096;

    TUploader(HWND owner, const daskel::TFile* templateFile, const daskel::TFile* destinationFile,
              const TReportingManager* manager, bool suppressCopy);
    virtual ~TUploader() = default;
    TUploader(const TUploader&) = delete;
    TUploader& operator=(const TUploader&) = delete;

    void Cancel() { CancelRequested = 1; }
    bool IsCancelRequested() const { return CancelRequested != 0; }

    // Set by the driver.
    void SetTemplate(std::FILE* file) { Template = file; }
    void SetOutput(std::FILE* file) { Output = file; }
    // The driver sets -1 before each new range.
    void SetRangeFirst(int first) { RangeFirst = first; }

    // 0 header read, 1 end of file, 3 header syntax, 5 engine not in the
    // project, 6 type word, as the download parser's. Comment, blank and
    // blanks-only lines before the header are copied to the destination
    // unless copying is suppressed; a byte-order mark before the file's
    // first line is not.
    int ReadBlockHeader(TQuelan200Tag& tag);
    // The highest index of the next contiguous range of requested elements
    // (from RangeFirst), 2500 when the block or file ends without one, 4211
    // for a malformed block (an element line without index at its start, an
    // index no table can hold, a line longer than the format allows or
    // holding a NUL, more than 4096 element lines), -2 after a chart block.
    int ReadTableRange(TQuelan200Tag& tag);
    // Whether a table block of the template holds a run of more than 4096
    // elements; the template is rewound. False without a template.
    bool CheckTableRanges();
    // Empties text, then asks the scanner for the variable's value.
    HRESULT ReadVariableValue(TQuelan200Tag& tag, std::string& text);
    // Logs the refusal as a "Recipe Upload" event; an upload the operator
    // started shows it in a box too.
    void ReportError(int code, const TQuelan200Tag* tag) const;
    // The destination could not be written: detail, or the destination's
    // path when there is none.
    void ReportWriteFailure(const char* detail) const;
    // Whole seconds between two millisecond tick counts, in unsigned
    // arithmetic (a count that wrapped still gives the span).
    static std::uint32_t ElapsedSeconds(std::uint32_t start, std::uint32_t now);

    int GetLineNumber() const { return LineNumber; }
    int GetRangeFirst() const { return RangeFirst; }
    int GetRangeLast() const { return RangeLast; }
    // One entry per element line of the current range: 1 read, -1 not.
    const std::int16_t* GetRequested() const { return Requested; }
    bool WasChartSeen() const { return ChartSeen; }
    bool IsVariablePending() const { return VariablePending; }
    // How the last ReadTableRange ended: a blank line closed a range, and a
    // blank line was seen.
    bool BlockEndedAfterRange() const { return EndedAfterRange; }
    bool BlankLineSeen() const { return BlankSeen; }

  private:
    // The next line without its end: the line given back first, if any.
    // Only a line read from the template counts in LineNumber.
    bool NextLine(std::string& line);
    // Gives the line just read back, so that the next read gets it again.
    void StepBack(const std::string& line);
    void Copy(const std::string& text) const;

    HWND Owner;
    const TReportingManager* Manager;
    const daskel::TFile* TemplateFile;
    std::FILE* Template = nullptr;
    const daskel::TFile* DestinationFile;
    std::FILE* Output = nullptr;
    int LineNumber = 0;
    std::int16_t Requested[RangeCapacity];
    int RangeFirst = -1;
    int RangeLast = -1;
    bool ChartSeen = true;
    bool VariablePending = false;
    bool SuppressCopy;
    bool EndedAfterRange = false;
    bool BlankSeen = false;
    // The previous line passed was blank.
    bool AfterBlank = false;
    // The line given back and whether there is one.
    std::string HeldLine;
    bool HoldsLine = false;
    unsigned char CancelRequested = 0;
};
