#include "foundation/system/ProjectContext.h"

namespace {

TProjectContext* Open = nullptr;

} // namespace

TProjectContext* OpenProject() { return Open; }

void SetOpenProject(TProjectContext* project) { Open = project; }
