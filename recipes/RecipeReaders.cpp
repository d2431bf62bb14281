/*
 * Gives the download parser and the uploader one common way to reach the scanner, read header
 * lines, check a file's table runs and word a refusal. The Transfer functions forward to a
 * registered table of functions and answer success when there is none, so the callers can run
 * without a scanner. ReadHeaderInto and the callers' own steps yield codes, RefusalText turns a
 * code into a message, and ReportRefusal sends that message out as an event.
 */
#include "recipes/RecipeReaders.h"

#include "dynattr/AttrReporter.h"
#include "foundation/system/File.h"
#include "foundation/text/StringResource.h"
#include "recipes/RecipeText.h"
#include "recipes/RecipeTransfers.h"
#include "resources/recipes/RecipeStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

#include <cstring>

namespace {

const TRecipeTransfers* RegisteredTransfers = nullptr;

} // namespace

// Only the pointer is kept, so the table must outlive its registration; null brings back the
// answers given without a scanner.
void SetRecipeTransfers(const TRecipeTransfers* transfers) { RegisteredTransfers = transfers; }

namespace recipe_readers {

using namespace recipe_text;

HRESULT TransferRange(TQuelan200Tag& tag, void* context, int first, int last,
                   std::vector<VARIANT>& values)
{
    if (RegisteredTransfers != nullptr)
        return RegisteredTransfers->WriteRange(tag, context, first, last, values);
    // A VARIANT has no destructor, so emptying the vector alone would leak the strings and arrays
    // its elements own.
    for (VARIANT& value : values)
        VariantClear(&value);
    values.clear();
    return S_OK;
}

HRESULT TransferArray(int first, int second, SAFEARRAY* array, int count)
{
    return RegisteredTransfers != nullptr ? RegisteredTransfers->WriteArray(first, second, array, count) : S_OK;
}

HRESULT TransferItemNames(void* group, const std::vector<std::string>& names)
{
    return RegisteredTransfers != nullptr ? RegisteredTransfers->RegisterItemNames(group, names) : S_OK;
}

HRESULT TransferVariableRead(TQuelan200Tag& tag, std::string& text)
{
    // Without transfers the text keeps whatever the caller put in it, so S_OK alone does not mean
    // that a value was read.
    return RegisteredTransfers != nullptr ? RegisteredTransfers->ReadVariable(tag, text) : S_OK;
}

namespace {

// The typed name of the tag, or " (tag name not found)".
std::string ScanErrorTagName(const TQuelan200Tag* tag)
{
    char name[TTag::NameBufferSize] = {};
    if (tag != nullptr && tag->GetTypedName(name, nullptr) != 0)
        return name;
    return " (tag name not found)";
}

std::string RecipeFormatted(int id, const char* text)
{
    const TStringResource format(id);
    // Room for the format, the inserted text and the closing NUL; the string is then cut to the
    // length snprintf reports, and a formatting failure leaves it empty.
    std::string out(std::strlen(format.GetText()) + std::strlen(text) + 16, '\0');
    const int length = std::snprintf(out.data(), out.size(), format.GetText(), text);
    out.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::string RecipeLineText(int id, int line)
{
    char out[128];
    std::snprintf(out, sizeof out, TStringResource(id).GetText(), line);
    return out;
}

std::string RecipeStringText(int id) { return TStringResource(id).GetText(); }

// The texts of a code in a download and in an upload; 0 for none.
struct TRecipeCodeText {
    int Code;
    int DownloadId;
    int UploadId;
};
constexpr TRecipeCodeText RecipeCodeTexts[] = {
    {RecipeTagSyntax, IDS_DOWNLOAD_TAG_FORMAT, IDS_UPLOAD_TAG_FORMAT},
    {RecipeValueSyntax, IDS_DOWNLOAD_VALUE_FORMAT, IDS_UPLOAD_VALUE_FORMAT},
    {RecipeNoEngine, IDS_DOWNLOAD_NO_ENGINE, IDS_UPLOAD_NO_ENGINE},
    {RecipeBadType, IDS_DOWNLOAD_BAD_TYPE, IDS_UPLOAD_BAD_TYPE},
    {RecipeBadChartState, IDS_DOWNLOAD_CHART_STATE, IDS_UPLOAD_CHART_STATE},
    {RecipeNoFile, 0, IDS_UPLOAD_NO_FILE},
    {RecipeScanError, IDS_DOWNLOAD_SCAN_ERROR, IDS_UPLOAD_SCAN_ERROR},
    {UploadFileInvalid, 0, IDS_UPLOAD_FILE_INVALID},
    {DownloadFileInvalid, IDS_DOWNLOAD_FILE_INVALID, 0},
};

} // namespace

int ReadHeaderInto(const std::string& line, TQuelan200Tag& tag)
{
    if (!FitsLine(line) || HoldsNul(line))
        return RecipeTagSyntax;
    THeader header;
    // ParseHeader stores the engine name before it looks at the type word, so its result is held
    // back until the engine has been looked up. A line with both an unknown engine and a bad type
    // word is therefore refused for the engine.
    const int parsed = ParseHeader(line, header);
    if (header.Engine.empty())
        return RecipeTagSyntax;
    const TControllerList* engines = GetControllerList();
    const TController* engine =
        engines != nullptr ? engines->FindByName(header.Engine.c_str()) : nullptr;
    if (engine == nullptr)
        return RecipeNoEngine;
    if (parsed != HeaderRead)
        return parsed == HeaderType ? RecipeBadType : RecipeTagSyntax;
    // The tag is written only after every check has passed, so a refused line leaves it as it was.
    tag.engineId = engine->GetId();
    tag.itemType = header.ItemType;
    tag.SetName(header.Name.c_str());
    return RecipeOk;
}

bool HoldsLongRun(std::FILE* file)
{
    if (file == nullptr)
        return false;
    bool tooLong = false;
    bool inTable = false;
    TRecipeRunLimit runs;
    std::string line;
    while (!tooLong && ReadLine(file, line)) {
        const TLineKind kind = ClassifyLine(line);
        // A comment line neither ends the block nor breaks the run, so elements on both sides of
        // it still count as consecutive.
        if (kind == TLineKind::Comment)
            continue;
        if (EndsBlock(kind)) {
            runs.Break();
            inTable = false;
            continue;
        }
        THeader header;
        // Headers are looked for only outside a table block, which spares each element line the
        // costly lookup of type words. Lines after a chart or variable header are passed over
        // until a table header appears.
        if (!inTable && ParseHeader(line, header) == HeaderRead) {
            inTable = IsTableType(header.ItemType);
            runs.Break();
            continue;
        }
        if (!inTable)
            continue;
        const TElement element = SplitElement(line);
        const long long index = element.HasColon ? ReadIndex(element.IndexText) : runs.NextIndex();
        // Indexes 0 to 4095 make a full run of 4096; 4096 would be the 4097th element and ends the
        // search. Going from 4095 to 4097 instead leaves a gap and starts a new run.
        tooLong = !runs.Add(index);
    }
    // Reached after an early stop as well, so the caller can parse the file from its first line.
    std::rewind(file);
    return tooLong;
}

std::string RefusalText(int code, int lineNumber, const TQuelan200Tag* tag, bool upload)
{
    if (code == RecipeAborted)
        return upload ? "Recipe Upload aborted by user." : "Download aborted by user";
    std::string text;
    // This relies on the numeric order of the codes: an upload code above RecipeRangeError gets
    // the general text without a line number, so the value given to a new code decides its
    // wording.
    if (upload && (code == RecipeEndOfFile || code > RecipeRangeError))
        text = "Recipe Upload failed. See Event Log. Possible reason(s):\n";
    else
        text = RecipeLineText(upload ? IDS_UPLOAD_ERROR_LINE : IDS_DOWNLOAD_ERROR_LINE, lineNumber);
    if (code == RecipeRangeError)
        return text
            + "Invalid table range encountered. Possible Reasons:\nRecipe format file does not "
              "contain blank line with carriage return.\nContiguous number of elements is "
              "greater than 4096.";
    // The general text stands unless the table has one for this code and direction. RecipeNoFile
    // in a download has the id 0 there and so keeps IDS_DOWNLOAD_UNKNOWN.
    int id = upload ? IDS_UPLOAD_GENERAL : IDS_DOWNLOAD_UNKNOWN;
    for (const TRecipeCodeText& entry : RecipeCodeTexts)
        if (entry.Code == code && (upload ? entry.UploadId : entry.DownloadId) != 0)
            id = upload ? entry.UploadId : entry.DownloadId;
    text += RecipeStringText(id);
    if (code == RecipeScanError)
        text += ScanErrorTagName(tag);
    return text;
}

void ReportRefusal(int category, const TReportingManager* manager, const daskel::TFile* file,
                   const std::string& text, HWND owner, const std::string& caption)
{
    const std::string path = file != nullptr ? file->GetPath() : "";
    // The path goes into the event's text only; the text passed after the owner window is the bare
    // refusal. Without a file the path is empty.
    ReportAttrEvent(category, manager, "Error - " + path + " - " + text, owner, text, caption);
}

std::string FileCaption(int id, const daskel::TFile* file)
{
    return RecipeFormatted(id, file != nullptr ? file->GetPath() : "");
}

} // namespace recipe_readers
