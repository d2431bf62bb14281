#include "recipes/RecipeManager.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"

TRecipeManager::TRecipeManager(const wchar_t* name)
    : Name(name), Download(std::make_unique<TDynAttrDownloadRecipe>()),
      Upload(std::make_unique<TDynAttrUploadRecipe>())
{}

TRecipeManager::~TRecipeManager() = default;

const wchar_t* TRecipeManager::GetManagerName() const
{
    const wchar_t* text = Name.GetText();
    return text != nullptr ? text : L"";
}
