/*
 * Keeps the settings of a recipe upload and words the messages about it. The settings form two
 * matching halves, one for the format file and one for the destination: a directory, a name that
 * is fixed or comes from a string tag, an extension, a relative folder and a path object. Copying,
 * comparing and streaming treat both halves alike, so a new field has to be considered in each of
 * them. The path objects are not in the stream record; Read creates them and resolves the folders
 * once the stored fields are in.
 */
#include "dynattr/DynAttrUploadRecipe.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/AttrReporter.h"
#include "dynattr/LinearAttr.h"
#include "dynattr/RecipeReports.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/Quelan200Tag.h"

#include <cstring>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrUploadRecipe> DynAttrUploadRecipeRegistration;

constexpr const char* UploadErrorCaption = "Upload Recipe Error";
// The label of a string variable's tag lines, its colon in the 31st column.
constexpr const wchar_t* TolvinStringLabel = L"\r\nTolvin String                 : ";

void AppendTextLine(THugeBufferW& report, const wchar_t* label, const TVantikString* text)
{
    AppendLabelLine(report, 0, label, ReportText(RecipeText(text)).c_str());
}

void ReportEmptyName(const char* file, const TQuelan200Tag& tag, HWND owner,
                     const TReportingManager* manager)
{
    // The parameter file is wording for the message, not a path: "Format File" gives "Error -
    // Tolvin String for Format File was empty: " and then the tag's name. The same text is passed
    // twice, so the error prefix stands in both places.
    const std::string message =
        std::string("Error - Tolvin String for ") + file + " was empty: " + ReportTagName(tag);
    ReportAttrEvent(TDynAttrUploadRecipe::EventCategory, manager, message, owner, message,
                    UploadErrorCaption);
}

} // namespace

TDynAttrUploadRecipe::TDynAttrUploadRecipe()
    : TDynAttrUploadRecipe(std::make_unique<daskel::TFile>(), std::make_unique<daskel::TFile>())
{
    // The constructor delegated to sets no base tag, so a default object gets a fresh one here.
    // Clone calls that constructor directly and gets its tag through AssignFrom.
    SetTag(new TQuelan200Tag);
}

// Creates all six texts and both name tags, because AssignFrom and IsEqual use them without a null
// test. The two path objects are taken over from the caller and must not be null for the same
// reason.
TDynAttrUploadRecipe::TDynAttrUploadRecipe(std::unique_ptr<daskel::TFile> format,
                                           std::unique_ptr<daskel::TFile> dest)
    : TDynAttrGraphic(owl::streamableInit),
      formatDirectory(std::make_unique<TVantikString>(RecipeTextCapacity)),
      formatFixedName(std::make_unique<TVantikString>(RecipeTextCapacity)),
      formatExtension(std::make_unique<TVantikString>("rcp")),
      destDirectory(std::make_unique<TVantikString>(RecipeTextCapacity)),
      destFixedName(std::make_unique<TVantikString>(RecipeTextCapacity)),
      destExtension(std::make_unique<TVantikString>("rcp")),
      formatNameTag(std::make_unique<TQuelan200Tag>()),
      destNameTag(std::make_unique<TQuelan200Tag>()), formatFile(std::move(format)),
      destFile(std::move(dest))
{
    // The base is built with its streamable constructor although no stream follows, so the kind
    // has to be set here.
    SetKind(UploadRecipeKind);
}

// Creates none of the texts, tags or path objects itself; Read has to fill them before the object
// is copied, compared or reported.
TDynAttrUploadRecipe::TDynAttrUploadRecipe(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrUploadRecipe::~TDynAttrUploadRecipe() = default;

// The destination lines carry tab characters before their second label.
void TDynAttrUploadRecipe::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, UploadRecipeKind);
    AppendTextLine(report, L"Format Directory", formatDirectory.get());
    AppendLabelLine(report, 0, L"Format File Name", NameSourceWord(formatNameSource));
    // Only the lines of the name source in use are written; a source that is neither fixed nor a
    // string tag adds nothing after its word.
    if (formatNameSource == rnsFixed) {
        AppendTextLine(report, L"File", formatFixedName.get());
        AppendTextLine(report, L"Extension", formatExtension.get());
        report.Append(L"\r\n");
    } else if (formatNameSource == rnsTolvinString) {
        report.Append(TolvinStringLabel);
        formatNameTag->AppendReport(report);
    }
    AppendTextLine(report, L"Destination Directory", destDirectory.get());
    report.Append(L"\t\t\t\t\t\t");
    AppendLabelLine(report, 0, L"Destination File Name", NameSourceWord(destNameSource));
    if (destNameSource == rnsFixed) {
        AppendTextLine(report, L"File", destFixedName.get());
        report.Append(L"\t\t\t\t\t\t\t");
        AppendTextLine(report, L"Extension", destExtension.get());
        report.Append(L"\r\n");
    } else if (destNameSource == rnsTolvinString) {
        report.Append(TolvinStringLabel);
        destNameTag->AppendReport(report);
    }
}

// The path objects start as clones: new ones would stamp the current time
// only for the copy to overwrite it. Its base tag is the source's tag's
// clone alone.
TDynAttrUploadRecipe* TDynAttrUploadRecipe::Clone() const
{
    auto* copy = new TDynAttrUploadRecipe(std::unique_ptr<daskel::TFile>(formatFile->Clone()),
                                          std::unique_ptr<daskel::TFile>(destFile->Clone()));
    // Brings over everything besides the two path objects, the base part included. Nothing else
    // holds a pointer to the copy, so the caller has to take ownership of it.
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrUploadRecipe::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrUploadRecipe*>(&other);
    // The directory texts and path objects take part beside the relative folders, so two
    // attributes with the same relative folder can still differ. The texts, tags and path objects
    // of both sides are dereferenced and must exist.
    return attr != nullptr && TDynamicAttr::IsEqual(other)
        && formatNameSource == attr->formatNameSource && destNameSource == attr->destNameSource
        && formatDirectory->IsEqual(*attr->formatDirectory)
        && formatFixedName->IsEqual(*attr->formatFixedName)
        && formatExtension->IsEqual(*attr->formatExtension)
        && destDirectory->IsEqual(*attr->destDirectory)
        && destFixedName->IsEqual(*attr->destFixedName)
        && destExtension->IsEqual(*attr->destExtension)
        && formatNameTag->IsEqual(*attr->formatNameTag) && destNameTag->IsEqual(*attr->destNameTag)
        && destRelativeToProject == attr->destRelativeToProject
        && destFile->IsEqual(*attr->destFile)
        && std::strcmp(destRelativeDirectory, attr->destRelativeDirectory) == 0
        && formatRelativeToProject == attr->formatRelativeToProject
        && formatFile->IsEqual(*attr->formatFile)
        && std::strcmp(formatRelativeDirectory, attr->formatRelativeDirectory) == 0;
}

void TDynAttrUploadRecipe::AssignFrom(const TDynAttrUploadRecipe* source)
{
    // When the base part is not taken over, the recipe settings on this side stay unchanged too,
    // so no half copy arises.
    if (!AssignBase(source))
        return;
    formatNameSource = source->formatNameSource;
    destNameSource = source->destNameSource;
    // Texts, tags and path objects are written into the existing objects, not replaced. This
    // attribute must therefore already hold its own set; one made for the stream has to be read
    // first.
    formatDirectory->CopyFrom(source->formatDirectory.get());
    formatFixedName->CopyFrom(source->formatFixedName.get());
    formatExtension->CopyFrom(source->formatExtension.get());
    destDirectory->CopyFrom(source->destDirectory.get());
    destFixedName->CopyFrom(source->destFixedName.get());
    destExtension->CopyFrom(source->destExtension.get());
    formatNameTag->Assign(source->formatNameTag.get());
    destNameTag->Assign(source->destNameTag.get());
    formatRelativeToProject = source->formatRelativeToProject;
    formatFile->CopyFrom(source->formatFile.get());
    SetFieldText(formatRelativeDirectory, source->formatRelativeDirectory);
    destRelativeToProject = source->destRelativeToProject;
    destFile->CopyFrom(source->destFile.get());
    SetFieldText(destRelativeDirectory, source->destRelativeDirectory);
}

void TDynAttrUploadRecipe::ReportScanError(int code, const TQuelan200Tag& tag, HWND owner,
                                           const TReportingManager* manager)
{
    // The category and the caption are what this method adds; the code, tag, owner window and
    // manager pass through unchanged.
    ReportRecipeScanError(EventCategory, UploadErrorCaption, code, tag, owner, manager);
}

void TDynAttrUploadRecipe::ReportFileError(int stringId, const TVantikString& fileName, HWND owner,
                                           const TReportingManager* manager)
{
    ReportRecipeFileError(EventCategory, stringId, fileName, owner, manager);
}

void TDynAttrUploadRecipe::ReportEmptyFormatNameString(const TQuelan200Tag& tag, HWND owner,
                                                       const TReportingManager* manager)
{
    ReportEmptyName("Format File", tag, owner, manager);
}

void TDynAttrUploadRecipe::ReportEmptyDestNameString(const TQuelan200Tag& tag, HWND owner,
                                                     const TReportingManager* manager)
{
    ReportEmptyName("Destination File", tag, owner, manager);
}

// The prefix ends with ": " and the folder follows in " (", so two blanks
// stand between the colon and the parenthesis.
void TDynAttrUploadRecipe::ReportMakeDirectoryFailed(const TVantikString& folder, HWND owner,
                                                     const TReportingManager* manager)
{
    const std::string text = std::string("Could not make directory for Destination File: ") + " ("
        + RecipeText(&folder) + " )";
    // Only the first of the two texts gets "Error - " in front; the one passed after the owner
    // window goes without it, unlike in ReportEmptyName.
    ReportAttrEvent(EventCategory, manager, "Error - " + text, owner, text, UploadErrorCaption);
}

void TDynAttrUploadRecipe::ReportUploaded(const daskel::TFile& formatFile,
                                          const daskel::TFile& destFile,
                                          const TReportingManager* manager)
{
    // The destination path comes first in the message, the reverse of the parameter order. No
    // owner window is passed.
    ReportAttrEvent(EventCategory, manager,
                    std::string("Uploaded to File: ") + destFile.GetPath() + ", using format file "
                        + formatFile.GetPath(),
                    nullptr, "", "");
}

void TDynAttrUploadRecipe::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrUploadRecipe& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    // Read expects exactly this order: both name sources, six texts, two tags, both relative
    // flags, both relative folders. A field moved or added here would shift all that follow it in
    // files already saved, unless Read tells the versions apart.
    os << attr.formatNameSource << attr.destNameSource;
    for (const auto* text :
         {attr.formatDirectory.get(), attr.formatFixedName.get(), attr.formatExtension.get(),
          attr.destDirectory.get(), attr.destFixedName.get(), attr.destExtension.get()})
        os << static_cast<const TVantikString*>(text);
    os << static_cast<const TQuelan200Tag*>(attr.formatNameTag.get());
    os << static_cast<const TQuelan200Tag*>(attr.destNameTag.get());
    // Written every time, while Read takes these fields only when HoldsRelativeFolders is true.
    // The path objects are left out because Read works them out again.
    os << attr.formatRelativeToProject << attr.destRelativeToProject;
    os.WriteStringCopy(attr.formatRelativeDirectory);
    os.WriteStringCopy(attr.destRelativeDirectory);
}

void TDynAttrUploadRecipe::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrUploadRecipe& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    attr.formatNameSource = ReadNameSource(is);
    attr.destNameSource = ReadNameSource(is);
    attr.formatDirectory = ReadRecipeText(is);
    attr.formatFixedName = ReadRecipeText(is);
    attr.formatExtension = ReadRecipeText(is);
    attr.destDirectory = ReadRecipeText(is);
    attr.destFixedName = ReadRecipeText(is);
    attr.destExtension = ReadRecipeText(is);
    attr.formatNameTag = ReadNameTag(is);
    attr.destNameTag = ReadNameTag(is);
    // Cleared first, so that a file without relative folders ends with both flags at 0 and both
    // folder texts empty instead of whatever the object held.
    attr.formatRelativeToProject = 0;
    attr.destRelativeToProject = 0;
    attr.formatRelativeDirectory[0] = '\0';
    attr.destRelativeDirectory[0] = '\0';
    if (HoldsRelativeFolders()) {
        is >> attr.formatRelativeToProject >> attr.destRelativeToProject;
        ReadFieldText(is, attr.formatRelativeDirectory);
        ReadFieldText(is, attr.destRelativeDirectory);
    }
    // The calls below dereference these objects, so they have to exist by then, as do the
    // directory texts read above.
    attr.formatFile = std::make_unique<daskel::TFile>();
    attr.destFile = std::make_unique<daskel::TFile>();
    // Comes last because it needs the relative flag, the relative folder and the directory text
    // together, and these stand at different places in the record.
    ResolveRecipeFolder(attr.formatRelativeToProject, attr.formatRelativeDirectory,
                        *attr.formatDirectory, *attr.formatFile);
    ResolveRecipeFolder(attr.destRelativeToProject, attr.destRelativeDirectory, *attr.destDirectory,
                        *attr.destFile);
}
