#pragma once
// The configurator's project.

#include "project/MMIProject.h"
#include "resources/TypeIds.h"

class TConProject : public TMMIProject {
  public:
    int IsA() const override { return TypeId::TConProject; }
};
