#pragma once
// The Download Recipe attribute (operator-driven kind 7): names a recipe
// file that is downloaded to a control engine, and reports how a download
// went. The file's name is fixed (folder, name and extension), typed by the
// operator, or read from a string variable of the strategy. The folder may
// be kept relative to the project folder; it is resolved when the attribute
// is read.
//
// A graphic carries the attribute, and a recipe manager owns one and
// downloads on its trigger; the download itself reads these settings and
// calls the reporters.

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

class TDynAttrDownloadRecipe : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrDownloadRecipe> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Event category of the reports: Recipe Download.
    static constexpr int EventCategory = 9;

    // Kind 7, a fixed name, empty folder and name, extension "rcp", an
    // unbound name tag, no relative folder, an empty path object.
    TDynAttrDownloadRecipe();
    // The base attribute only, for the stream to fill.
    explicit TDynAttrDownloadRecipe(owl::streamable_init);
    ~TDynAttrDownloadRecipe() override;

    // The header, the folder and the name source; a fixed name adds name
    // and extension, a string variable its tag's lines.
    void AppendReport(THugeBufferW& report) const override;
    TDynAttrDownloadRecipe* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrDownloadRecipe; }
    const char* NameOf() const override { return "TDynAttrDownloadRecipe"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;
    // The base attribute and every setting; a null source changes nothing.
    void AssignFrom(const TDynAttrDownloadRecipe* source);

    // The download's reports: each is logged as an event whose first text
    // is the manager's name; without a manager (the operator started the
    // download) a box shows it too.
    static void ReportScanError(int code, const TQuelan200Tag& tag, HWND owner,
                                const TReportingManager* manager);
    // stringId: IDS_RECIPE_FILE_OPEN_FAILED or IDS_RECIPE_FILE_READ_FAILED.
    static void ReportFileError(int stringId, const TVantikString& fileName, HWND owner,
                                const TReportingManager* manager);
    static void ReportEmptyNameString(const TQuelan200Tag& tag, HWND owner,
                                      const TReportingManager* manager);
    // Logged only, never shown.
    static void ReportDownloaded(const daskel::TFile& recipeFile, const TReportingManager* manager);

    // TRecipeNameSource.
    int nameSource = rnsFixed;
    std::unique_ptr<TVantikString> directory;
    std::unique_ptr<TVantikString> fixedName;
    std::unique_ptr<TVantikString> extension;
    std::unique_ptr<TQuelan200Tag> nameTag;
    // Nonzero: relativeDirectory keeps the folder relative to the project
    // folder.
    int relativeToProject = 0;
    char relativeDirectory[RelativeDirectorySize] = {};
    // The path object of the folder, set when the attribute is read.
    std::unique_ptr<daskel::TFile> recipeFile;

  private:
    // The base attribute of the kind without a tag, and new texts and name
    // tag; the path object is the one given. A clone starts so: its copy
    // clones the source's tag, which a new one would only make way for.
    explicit TDynAttrDownloadRecipe(std::unique_ptr<daskel::TFile> file);
};
