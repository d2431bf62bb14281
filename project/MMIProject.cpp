#include "project/MMIProject.h"

#include "foundation/text/VantikString.h"

TVantikString* CurrentFileVersion = nullptr;
TMMIProject* CurrentProject = nullptr;

TMMIProject::TMMIProject()
{
    CurrentFileVersion = new TVantikString("");
    CurrentProject = this;
}

TMMIProject::~TMMIProject()
{
    if (CurrentProject == this)
        CurrentProject = nullptr;
    delete CurrentFileVersion;
    CurrentFileVersion = nullptr;
}
