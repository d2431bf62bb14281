#include "foundation/system/ProjectContext.h"

namespace {

TProjectContext* Open = nullptr;
std::set<std::string> InvalidFieldTypeNames;

} // namespace

TProjectContext* OpenProject() { return Open; }

void SetOpenProject(TProjectContext* project) { Open = project; }

void NoteInvalidFieldTypeTag(const char* tagName)
{
    InvalidFieldTypeNames.insert(tagName != nullptr ? tagName : "");
}

const std::set<std::string>& InvalidFieldTypeTags() { return InvalidFieldTypeNames; }

void ClearInvalidFieldTypeTags() { InvalidFieldTypeNames.clear(); }
