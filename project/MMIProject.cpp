#include "project/MMIProject.h"

#include "foundation/system/EventSource.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/VantikString.h"
#include "project/RunTimeSetup.h"

#include <algorithm>

TVantikString* CurrentFileVersion = nullptr;
TMMIProject* CurrentProject = nullptr;

TMMIProject::TMMIProject()
    : WindowIds(std::make_unique<TIdMgr>(WindowIdCount)),
      RunTimeSetup(std::make_unique<TRunTimeSetup>()),
      EventSource(std::make_unique<TEventSource>())
{
    std::fill(std::begin(CustomColors), std::end(CustomColors), COLORREF(0xFFFFFF));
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
