/*
 * Carries a computer name and a local flag as one value between the project's two fields and an
 * editable copy. FromProject takes the fields in, InstallIn puts them back, and Clone, IsEqual and
 * CopyFrom serve the copy in between.
 */
#include "project/SuperTrendLogging.h"

#include "project/MMIProject.h"

#include <cstring>

TSuperTrendLogging::TSuperTrendLogging(const char* computer, bool local)
    : Computer(computer != nullptr ? computer : ""), Local(local)
{}

std::unique_ptr<TSuperTrendLogging> TSuperTrendLogging::FromProject(const TMMIProject& project)
{
    const TVantikString* computer = project.LoggingMachine.get();
    // A project with no string object reads as an empty name, but InstallIn always leaves it with
    // one.
    return std::make_unique<TSuperTrendLogging>(computer != nullptr ? computer->GetText() : "",
                                                project.UseLocalMachine != 0);
}

TSuperTrendLogging* TSuperTrendLogging::Clone() const { return new TSuperTrendLogging(*this); }

bool TSuperTrendLogging::IsEqual(const TSuperTrendLogging& other) const
{
    return Local == other.Local && std::strcmp(GetComputer(), other.GetComputer()) == 0;
}

void TSuperTrendLogging::CopyFrom(const TSuperTrendLogging* source)
{
    if (source != nullptr && source != this)
        *this = *source;
}

void TSuperTrendLogging::InstallIn(TMMIProject& project) const
{
    // The former string is deleted here, so text pointers taken from it earlier are no longer
    // valid.
    project.LoggingMachine = std::make_unique<TVantikString>(GetComputer());
    project.UseLocalMachine = Local ? 1 : 0;
}

const char* TSuperTrendLogging::GetComputer() const
{
    return Computer.GetText() != nullptr ? Computer.GetText() : "";
}
