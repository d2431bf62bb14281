#pragma once
// An open project whose folder the test chooses.

#include "project/MMIProject.h"

#include <string>

namespace testing_support {

class ProjectInFolder : public TMMIProject {
  public:
    const char* GetFolder() const override { return Folder.c_str(); }
    std::string Folder;
};

} // namespace testing_support
