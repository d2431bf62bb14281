#pragma once
// The Upload Recipe attribute (operator-driven kind 8): reads values from a
// control engine into a recipe file, and reports how an upload went. Two
// files take part: the format file, a recipe that lists the items to
// upload, and the destination file that receives them. Each is named as the
// download attribute names its file: fixed (folder, name and extension),
// typed by the operator, or read from a string variable of the strategy;
// each folder may be kept relative to the project folder and is resolved
// when the attribute is read.
//
// A graphic carries the attribute, and a recipe manager owns one and
// uploads on its trigger; the upload itself reads these settings and calls
// the reporters.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/RecipeFile.h"

#include <windows.h>

#include <memory>

namespace daskel {
class TFile;
}
class TQuelan200Tag;
class TReportingManager;
class TVantikString;

class TDynAttrUploadRecipe : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrUploadRecipe> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Event category of the reports: Recipe Upload.
    static constexpr int EventCategory = 10;

    // Kind 8; for both files a fixed name, empty folder and name, extension
    // "rcp", an unbound name tag, no relative folder, an empty path object.
    TDynAttrUploadRecipe();
    // The base attribute only, for the stream to fill.
    explicit TDynAttrUploadRecipe(owl::streamable_init);
    ~TDynAttrUploadRecipe() override;

    // The header, then for each file its folder and name source, and a
    // fixed name's name and extension or a string variable's tag lines.
    void AppendReport(THugeBufferW& report) const override;
    TDynAttrUploadRecipe* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrUploadRecipe; }
    const char* NameOf() const override { return "TDynAttrUploadRecipe"; }
    // The base attribute and every setting of both files, the relative
    // flags included.
    bool IsEqual(const Object& other) const override;
    // The base attribute and every setting; a null source changes nothing.
    void AssignFrom(const TDynAttrUploadRecipe* source);

    // The upload's reports: each is logged as an event whose first text is
    // the manager's name; without a manager (the operator started the
    // upload) a box shows it too.
    static void ReportScanError(int code, const TQuelan200Tag& tag, HWND owner,
                                const TReportingManager* manager);
    // stringId: IDS_FORMAT_FILE_OPEN_FAILED, IDS_FORMAT_FILE_READ_FAILED or
    // IDS_DEST_FILE_WRITE_FAILED.
    static void ReportFileError(int stringId, const TVantikString& fileName, HWND owner,
                                const TReportingManager* manager);
    static void ReportEmptyFormatNameString(const TQuelan200Tag& tag, HWND owner,
                                            const TReportingManager* manager);
    static void ReportEmptyDestNameString(const TQuelan200Tag& tag, HWND owner,
                                          const TReportingManager* manager);
    static void ReportMakeDirectoryFailed(const TVantikString& folder, HWND owner,
                                          const TReportingManager* manager);
    // Logged only, never shown.
    static void ReportUploaded(const daskel::TFile& formatFile, const daskel::TFile& destFile,
                               const TReportingManager* manager);

    // TRecipeNameSource of each file.
    int formatNameSource = rnsFixed;
    int destNameSource = rnsFixed;
    std::unique_ptr<TVantikString> formatDirectory;
    std::unique_ptr<TVantikString> formatFixedName;
    std::unique_ptr<TVantikString> formatExtension;
    std::unique_ptr<TVantikString> destDirectory;
    std::unique_ptr<TVantikString> destFixedName;
    std::unique_ptr<TVantikString> destExtension;
    std::unique_ptr<TQuelan200Tag> formatNameTag;
    std::unique_ptr<TQuelan200Tag> destNameTag;
    // Nonzero: the relative directory keeps the folder relative to the
    // project folder.
    int formatRelativeToProject = 0;
    char formatRelativeDirectory[RelativeDirectorySize] = {};
    // The path objects of the folders, set when the attribute is read.
    std::unique_ptr<daskel::TFile> formatFile;
    int destRelativeToProject = 0;
    char destRelativeDirectory[RelativeDirectorySize] = {};
    std::unique_ptr<daskel::TFile> destFile;

  private:
    // The base attribute of the kind without a tag, and new texts and name
    // tags; the path objects are the ones given. A clone starts so: its
    // copy clones the source's tag, which a new one would only make way for.
    TDynAttrUploadRecipe(std::unique_ptr<daskel::TFile> format, std::unique_ptr<daskel::TFile> dest);
};
