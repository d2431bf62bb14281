/*
 * Holds where a recipe file is found, and passes the outcome of a download on to the shared report
 * functions. The default constructor makes every part; the streaming one leaves the pointers null
 * until Streamer::Read fills them, and Clone and AssignFrom need them filled because they
 * dereference them unchecked. Write stores the settings but not recipeFile, which Read sets up
 * from the folder once everything else is in. The reporters are static and work from their
 * arguments alone.
 */
#include "dynattr/DynAttrDownloadRecipe.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/AttrReporter.h"
#include "dynattr/LinearAttr.h"
#include "dynattr/RecipeReports.h"
#include "foundation/StoredEqual.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/Quelan200Tag.h"

#include <cstring>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrDownloadRecipe> DynAttrDownloadRecipeRegistration;

constexpr const char* DownloadErrorCaption = "Download Recipe Error";

} // namespace

TDynAttrDownloadRecipe::TDynAttrDownloadRecipe()
    : TDynAttrDownloadRecipe(std::make_unique<daskel::TFile>())
{
    SetTag(new TQuelan200Tag);
}

TDynAttrDownloadRecipe::TDynAttrDownloadRecipe(std::unique_ptr<daskel::TFile> file)
    : TDynAttrGraphic(owl::streamableInit),
      directory(std::make_unique<TVantikString>(RecipeTextCapacity)),
      fixedName(std::make_unique<TVantikString>(RecipeTextCapacity)),
      extension(std::make_unique<TVantikString>("rcp")), nameTag(std::make_unique<TQuelan200Tag>()),
      recipeFile(std::move(file))
{
    // The streaming base constructor takes no kind, so the kind has to be set by hand.
    SetKind(DownloadRecipeKind);
}

TDynAttrDownloadRecipe::TDynAttrDownloadRecipe(owl::streamable_init init) : TDynAttrGraphic(init) {}

// Defaulted here since the header only declares the pointed-to classes, and unique_ptr needs their
// full definitions to delete them.
TDynAttrDownloadRecipe::~TDynAttrDownloadRecipe() = default;

void TDynAttrDownloadRecipe::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, DownloadRecipeKind);
    AppendLabelLine(report, 2, L"Directory", ReportText(RecipeText(directory.get())).c_str());
    AppendLabelLine(report, 2, L"File Name", NameSourceWord(nameSource));
    // A name typed by the operator is not part of the settings, so that source adds no lines.
    if (nameSource == rnsFixed) {
        AppendLabelLine(report, 2, L"File", ReportText(RecipeText(fixedName.get())).c_str());
        AppendLabelLine(report, 2, L"Extension", ReportText(RecipeText(extension.get())).c_str());
        report.Append(L"\r\n");
    } else if (nameSource == rnsTolvinString) {
        report.Append(L"\r\n  TolvinTag ");
        nameTag->AppendReport(report);
    }
}

// The path object starts as a clone: a new one would stamp the current
// time only for the copy to overwrite it. Its base tag is the source's
// tag's clone alone.
TDynAttrDownloadRecipe* TDynAttrDownloadRecipe::Clone() const
{
    auto* copy = new TDynAttrDownloadRecipe(std::unique_ptr<daskel::TFile>(recipeFile->Clone()));
    copy->AssignFrom(this);
    return copy;
}

// The comparison goes by what is stored, so a differing recipeFile does not count.
bool TDynAttrDownloadRecipe::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TDynAttrDownloadRecipe::AssignFrom(const TDynAttrDownloadRecipe* source)
{
    if (!AssignBase(source))
        return;
    nameSource = source->nameSource;
    // The texts are copied into strings this attribute already has, so one fresh from the
    // streaming constructor cannot be a target yet.
    directory->CopyFrom(source->directory.get());
    fixedName->CopyFrom(source->fixedName.get());
    extension->CopyFrom(source->extension.get());
    nameTag->Assign(source->nameTag.get());
    relativeToProject = source->relativeToProject;
    recipeFile->CopyFrom(source->recipeFile.get());
    SetFieldText(relativeDirectory, source->relativeDirectory);
}

void TDynAttrDownloadRecipe::ReportScanError(int code, const TQuelan200Tag& tag, HWND owner,
                                             const TReportingManager* manager)
{
    ReportRecipeScanError(EventCategory, DownloadErrorCaption, code, tag, owner, manager);
}

void TDynAttrDownloadRecipe::ReportFileError(int stringId, const TVantikString& fileName,
                                             HWND owner, const TReportingManager* manager)
{
    ReportRecipeFileError(EventCategory, stringId, fileName, owner, manager);
}

void TDynAttrDownloadRecipe::ReportEmptyNameString(const TQuelan200Tag& tag, HWND owner,
                                                   const TReportingManager* manager)
{
    const std::string message = "Error - Tolvin String was empty: " + ReportTagName(tag);
    // The message goes in twice, once for the log and once for the box.
    ReportAttrEvent(EventCategory, manager, message, owner, message, DownloadErrorCaption);
}

void TDynAttrDownloadRecipe::ReportDownloaded(const daskel::TFile& recipeFile,
                                              const TReportingManager* manager)
{
    ReportAttrEvent(EventCategory, manager, std::string("Downloaded File: ") + recipeFile.GetPath(),
                    nullptr, "", "");
}

void TDynAttrDownloadRecipe::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrDownloadRecipe& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.nameSource;
    for (const auto* text : {attr.directory.get(), attr.fixedName.get(), attr.extension.get()})
        os << static_cast<const TVantikString*>(text);
    os << static_cast<const TQuelan200Tag*>(attr.nameTag.get());
    // These two fields end the record and are always written, while Read takes them only when
    // HoldsRelativeFolders says so.
    os << attr.relativeToProject;
    os.WriteStringCopy(attr.relativeDirectory);
}

void TDynAttrDownloadRecipe::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrDownloadRecipe& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    attr.nameSource = ReadNameSource(is);
    attr.directory = ReadRecipeText(is);
    attr.fixedName = ReadRecipeText(is);
    attr.extension = ReadRecipeText(is);
    attr.nameTag = ReadNameTag(is);
    // Defaults come first, since a record without relative folders leaves both fields unread and a
    // reused object would keep its old ones.
    attr.relativeToProject = 0;
    attr.relativeDirectory[0] = '\0';
    if (HoldsRelativeFolders()) {
        is >> attr.relativeToProject;
        ReadFieldText(is, attr.relativeDirectory);
    }
    attr.recipeFile = std::make_unique<daskel::TFile>();
    // This has to stay last: it needs the flag, the relative folder and the directory just read,
    // and a path object to receive the result. The directory is dereferenced, so it must not be
    // null here.
    ResolveRecipeFolder(attr.relativeToProject, attr.relativeDirectory, *attr.directory,
                        *attr.recipeFile);
}
