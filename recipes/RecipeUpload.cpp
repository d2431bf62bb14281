// The uploader's steps: block headers with the template's comments and
// blank lines copied to the destination, the ranges of requested table
// elements, the template's check of its runs, and the reports of its
// refusals.

#include "recipes/RecipeTransfers.h"

#include "dynattr/AttrReporter.h"
#include "foundation/system/File.h"
#include "recipes/RecipeReaders.h"
#include "recipes/RecipeText.h"
#include "resources/recipes/RecipeStringIds.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>

namespace rtu = recipe_text;
namespace rru = recipe_readers;

namespace {

// The event category of uploads.
constexpr int RecipeUploadCategory = 10;
// What ReadTableRange answers after a chart block.
constexpr int ChartPassed = -2;

} // namespace

TUploader::TUploader(HWND owner, const daskel::TFile* templateFile,
                     const daskel::TFile* destinationFile, const TReportingManager* manager,
                     bool suppressCopy)
    : Owner(owner), Manager(manager), TemplateFile(templateFile),
      DestinationFile(destinationFile), SuppressCopy(suppressCopy)
{
    std::fill(std::begin(Requested), std::end(Requested), std::int16_t{-1});
}

// A held line comes back before the file is touched and without moving LineNumber, so a line that
// was stepped back is counted once.
bool TUploader::NextLine(std::string& line)
{
    if (HoldsLine) {
        HoldsLine = false;
        line = std::move(HeldLine);
        return true;
    }
    if (!rtu::ReadLine(Template, line))
        return false;
    // A byte order mark can stand only at the start of a file, so it is dropped while the counter
    // is still 0. From then on LineNumber is the number of the line last read, a held one
    // included.
    if (LineNumber++ == 0)
        rtu::DropByteOrderMark(line);
    return true;
}

// The line is kept rather than the file stepped back: in a file read as
// text, telling the position before every line costs a scan of the
// stream's buffer, which made a walk over a large template quadratic in
// the buffer's size.
void TUploader::StepBack(const std::string& line)
{
    // There is room for one line: a second step back before the next NextLine would overwrite the
    // first.
    HeldLine = line;
    HoldsLine = true;
}

void TUploader::Copy(const std::string& text) const
{
    // Without an open Output nothing is written, so the readers call this without a check of their
    // own.
    if (Output != nullptr)
        std::fwrite(text.data(), 1, text.size(), Output);
}

// Passes over blank and comment lines up to the first other line, which is parsed as the header
// and not copied here.
int TUploader::ReadBlockHeader(TQuelan200Tag& tag)
{
    std::string line;
    for (;;) {
        if (!NextLine(line))
            return RecipeEndOfFile;
        const rtu::TLineKind kind = rtu::ClassifyLine(line);
        if (kind == rtu::TLineKind::Other)
            break;
        if (!SuppressCopy)
            Copy(kind == rtu::TLineKind::Comment ? line + "\n" : "\n");
    }
    const int result = rru::ReadHeaderInto(line, tag);
    // Tells ReadTableRange that the next line belongs to a variable's value and is not a table
    // element.
    if (result == RecipeOk && rtu::IsVariableType(tag.itemType))
        VariablePending = true;
    return result;
}

// Reads one run of consecutive indexes and returns its last index, or a code when no run was read.
// RangeFirst is not reset here and is taken from an element only while it is -1, so it must be -1
// before a new run: with an old value left in it, previous stays -1 and a first index of 1 or more
// would look like a gap.
int TUploader::ReadTableRange(TQuelan200Tag& tag)
{
    RangeLast = -1;
    std::fill(std::begin(Requested), std::end(Requested), std::int16_t{-1});
    int count = 0;
    long long previous = -1;
    bool atBlockStart = true;
    std::string line;
    for (;;) {
        // The end of the file closes an open run just as a blank line does.
        if (!NextLine(line))
            return RangeLast != -1 ? RangeLast : RecipeNoRange;
        const rtu::TLineKind kind = rtu::ClassifyLine(line);
        if (rtu::EndsBlock(kind)) {
            BlankSeen = true;
            atBlockStart = true;
            AfterBlank = true;
            // The blank line after a run is consumed but not copied; EndedAfterRange records that
            // it was passed.
            if (RangeLast != -1) {
                EndedAfterRange = true;
                return RangeLast;
            }
            if (rtu::IsVariableType(tag.itemType))
                VariablePending = false;
            else
                Copy("\n");
            return RecipeNoRange;
        }
        // This stands before the comment test, so whatever non-blank line follows a variable's
        // header is consumed as its value line and not copied.
        if (VariablePending) {
            VariablePending = false;
            BlankSeen = true;
            return RecipeNoRange;
        }
        if (kind == rtu::TLineKind::Comment) {
            atBlockStart = false;
            // A comment inside a run ends the run. It is held, so the next call, with RangeLast
            // back at -1, copies it after the run.
            if (RangeFirst != -1 && RangeLast != -1) {
                StepBack(line);
                return RangeLast;
            }
            Copy((AfterBlank ? "\r\n" : "") + line + "\n");
            continue;
        }
        if (tag.itemType == rtu::Chart) {
            ChartSeen = true;
            Copy(line + "\n");
            // A chart block gives at most two lines to the destination; a blank second line is
            // consumed without being copied.
            if (NextLine(line) && !rtu::EndsBlock(rtu::ClassifyLine(line)))
                Copy(line + "\n");
            return ChartPassed;
        }
        if (!rtu::FitsLine(line) || rtu::HoldsNul(line))
            return UploadFileInvalid;
        const rtu::TElement element = rtu::SplitElement(line);
        if (element.HasColon && !rtu::IsHeaderLine(line, element)) {
            atBlockStart = false;
            AfterBlank = false;
            const long long index = rtu::ReadIndex(element.IndexText);
            if (!rtu::IsTableIndex(index))
                return UploadFileInvalid;
            if (RangeFirst == -1) {
                RangeFirst = static_cast<int>(index);
                previous = index;
            }
            // A gap ends the run. With elements 3, 4 and 7, the 7 is at least 4 + 2, so it is held
            // for the next call and 4 is returned. A repeated index stays in the run.
            if (index >= previous + 2) {
                StepBack(line);
                RangeLast = static_cast<int>(previous);
                return RangeLast;
            }
            // Tested before the write, since Requested holds RangeCapacity entries and each
            // element line takes one, a repeated index too.
            if (count == RangeCapacity)
                return UploadFileInvalid;
            previous = index;
            RangeLast = std::max(RangeLast, static_cast<int>(index));
            Requested[count++] = 1;
            continue;
        }
        if (atBlockStart && RangeLast == -1 && line.find_first_of(":.") == std::string::npos
            && line.find("Table") == std::string::npos)
            return UploadFileInvalid;
        // The line is held so that ReadBlockHeader can parse it as the next header.
        StepBack(line);
        return RecipeNoRange;
    }
}

bool TUploader::CheckTableRanges()
{
    // The run check reads Template directly and not through NextLine, so a line held from an
    // earlier walk would no longer match the file.
    HoldsLine = false;
    return rru::HoldsLongRun(Template);
}

HRESULT TUploader::ReadVariableValue(TQuelan200Tag& tag, std::string& text)
{
    text.clear();
    return rru::TransferVariableRead(tag, text);
}

void TUploader::ReportError(int code, const TQuelan200Tag* tag) const
{
    rru::ReportRefusal(RecipeUploadCategory, Manager, TemplateFile,
                       rru::RefusalText(code, LineNumber, tag, true), Owner,
                       rru::FileCaption(IDS_UPLOAD_ERROR_CAPTION, TemplateFile));
}

void TUploader::ReportWriteFailure(const char* detail) const
{
    std::string text = "Recipe Upload failed. ";
    // A null or empty detail gives way to the general text with the destination's path in
    // parentheses, which stay empty when there is no destination file.
    if (detail != nullptr && *detail != '\0')
        text += detail;
    else
        text += std::string("Could not write to destination file.\n") + "("
            + (DestinationFile != nullptr ? DestinationFile->GetPath() : "") + ")";
    ReportAttrEvent(RecipeUploadCategory, Manager, text, Owner, text, "Recipe Update Failed");
}

std::uint32_t TUploader::ElapsedSeconds(std::uint32_t start, std::uint32_t now)
{
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFF00 to 0x000002E8 is
    // 256 + 744 = 1000, which gives 1. Fractions are cut, so 999 gives 0.
    return start == now ? 0 : (now - start) / 1000u;
}
