#pragma once
// The configurator's project.

#include "project/MMIProject.h"

class TConProject : public TMMIProject {
  public:
    int IsA() const override { return 10909; }
};
