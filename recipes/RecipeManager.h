#pragma once
// A recipe manager: downloads or uploads a recipe on its trigger, through
// the download and the upload attribute it owns. Its name is the first text
// of the events those attributes' reports log while it runs them, and,
// since a manager rather than the operator started the operation, the
// reports show no message box.

#include "dynattr/AttrReporter.h"
#include "foundation/text/VantikStringW.h"

#include <memory>

class TDynAttrDownloadRecipe;
class TDynAttrUploadRecipe;

class TRecipeManager : public TReportingManager {
  public:
    // Both attributes with their defaults.
    explicit TRecipeManager(const wchar_t* name);
    ~TRecipeManager() override;
    TRecipeManager(const TRecipeManager&) = delete;
    TRecipeManager& operator=(const TRecipeManager&) = delete;

    // The name; "" for a manager without one.
    const wchar_t* GetManagerName() const override;

    TDynAttrDownloadRecipe& GetDownloadAttr() const { return *Download; }
    TDynAttrUploadRecipe& GetUploadAttr() const { return *Upload; }

  private:
    TVantikStringW Name;
    std::unique_ptr<TDynAttrDownloadRecipe> Download;
    std::unique_ptr<TDynAttrUploadRecipe> Upload;
};
