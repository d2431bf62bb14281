/*
 * Checks that constructing a TEventSource stores the path of its message file in the registry, and
 * that a project comes with a registered one. The tests work on the real HKEY_LOCAL_MACHINE, so
 * they need the right to write there.
 */
#include "foundation/system/EventSource.h"

#include "foundation/system/ModulePath.h"
#include "project/ConProject.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string MessageFile()
{
    char text[MAX_PATH * 2] = "";
    DWORD size = sizeof text;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, TEventSource::RegistryKey, TEventSource::MessageFileValue,
                     RRF_RT_REG_SZ, nullptr, text, &size)
        != ERROR_SUCCESS)
        return "(none)";
    return text;
}

} // namespace

// The message file is the program's neighbour, not the current folder's.
TEST(EventSource, RegistersWithTheMessageFileBesideTheProgram)
{
    // The old value shows that the constructor overwrites it; 6 bytes are the five letters and the
    // closing zero.
    RegSetKeyValueA(HKEY_LOCAL_MACHINE, TEventSource::RegistryKey, TEventSource::MessageFileValue,
                    REG_SZ, "stale", 6);
    // With another current folder, a path built from that folder would differ from the expected
    // one.
    const testing_support::CurrentFolderSetting elsewhere(testing_support::TempPath());
    const TEventSource source;
    EXPECT_TRUE(source.IsRegistered());
    EXPECT_EQ(MessageFile(), FolderOfPath(ModuleFileNameA(nullptr)) + "\\PelDisC.exe");
}

TEST(EventSource, LivesWithTheProject)
{
    const TConProject project;
    ASSERT_NE(project.EventSource, nullptr);
    EXPECT_TRUE(project.EventSource->IsRegistered());
}
