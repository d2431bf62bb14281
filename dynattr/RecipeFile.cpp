#include "dynattr/RecipeFile.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/VantikString.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"

#include <windows.h>

namespace {

// The first file version with name tags and three name sources.
constexpr const char* NameTagsVersion = "2.4.4";
// The first file version with folders relative to the project.
constexpr const char* RelativeFoldersVersion = "A8.5c";

bool PredatesNameTags() { return CompareFileVersion(NameTagsVersion) == fvOlder; }

// The folder of the open project; "" without one.
const char* ProjectFolder()
{
    const TProjectContext* project = OpenProject();
    const char* folder = project != nullptr ? project->GetFolder() : nullptr;
    return folder != nullptr ? folder : "";
}

} // namespace

int ReadNameSource(owl::ipstream& is)
{
    int source = rnsFixed;
    is >> source;
    if (PredatesNameTags())
        return source == rnsPrompt ? rnsPrompt : rnsFixed;
    return source;
}

const wchar_t* NameSourceWord(int source)
{
    switch (source) {
        case rnsFixed:
            return L"Fixed";
        case rnsPrompt:
            return L"Prompt";
        default:
            return L"From Tolvin String";
    }
}

std::unique_ptr<TVantikString> ReadRecipeText(owl::ipstream& is)
{
    std::unique_ptr<TVantikString> text = owl::ReadOwnedPointer<TVantikString>(is);
    return text != nullptr ? std::move(text) : std::make_unique<TVantikString>(RecipeTextCapacity);
}

std::unique_ptr<TQuelan200Tag> ReadNameTag(owl::ipstream& is)
{
    std::unique_ptr<TQuelan200Tag> tag;
    if (!PredatesNameTags())
        tag = owl::ReadOwnedPointer<TQuelan200Tag>(is);
    return tag != nullptr ? std::move(tag) : std::make_unique<TQuelan200Tag>();
}

bool HoldsRelativeFolders() { return CompareFileVersion(RelativeFoldersVersion) != fvOlder; }

const char* RecipeText(const TVantikString* text)
{
    const char* chars = text != nullptr ? text->GetText() : nullptr;
    return chars != nullptr ? chars : "";
}

// A joined path that does not fit MAX_PATH leaves the output empty; then,
// as without a project folder, the stored folder stays in force.
void ResolveRecipeFolder(int relativeToProject, const char* relativeDirectory,
                         TVantikString& directory, daskel::TFile& file)
{
    const char* folder = ProjectFolder();
    if (relativeToProject != 0 && relativeDirectory[0] != '\0' && IsRelativePath(relativeDirectory)
        && folder[0] != '\0') {
        char joined[MAX_PATH + 1] = {};
        CombinePath(joined, folder, relativeDirectory);
        if (joined[0] != '\0') {
            file.SetPath(joined);
            directory.Assign(file.GetPath(), 0);
            return;
        }
    }
    file.SetPath(RecipeText(&directory));
}
