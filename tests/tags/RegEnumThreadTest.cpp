// The registry enumeration of control engines, run on its thread over an
// engines key of the test's own under HKEY_LOCAL_MACHINE.

#include "tags/RegEnumThread.h"

#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// An engines key of this test and process, deleted before and after, and the
// project's engines as the program's list.
class RegEnumThread : public testing::Test {
  protected:
    RegEnumThread()
        : Root("SOFTWARE\\Vantik\\Daskel\\Tests\\RegEnum-"
               + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
               + std::to_string(GetCurrentProcessId())),
          Key(Root + "\\Control Engines")
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, Root.c_str());
        SetControllerList(&Engines);
    }
    ~RegEnumThread() override
    {
        SetControllerList(nullptr);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, Root.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, Root.c_str());
    }

    void AddEngine(const char* name, int id)
    {
        auto* engine = new TController;
        engine->SetName(name);
        engine->SetId(id);
        Engines.Add(engine);
    }

    // A registered engine; a null address leaves the value out.
    void Register(const std::string& name, const char* address)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (Key + "\\" + name).c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (address != nullptr)
            RegSetValueExA(key, "Address", 0, REG_SZ, reinterpret_cast<const BYTE*>(address),
                           static_cast<DWORD>(std::strlen(address) + 1));
        RegCloseKey(key);
    }

    // Runs the thread to its end and answers the map as (id, name, address).
    std::vector<std::tuple<int, std::string, std::string>> Enumerate(TRegisteredEngineMap& map)
    {
        TRegEnumThread thread(&map, Key.c_str());
        EXPECT_NE(thread.Start(), nullptr);
        EXPECT_EQ(thread.WaitForExit(10000), DWORD(WAIT_OBJECT_0));
        std::vector<std::tuple<int, std::string, std::string>> entries;
        for (const auto& [id, entry] : map) {
            EXPECT_EQ(id, entry.EngineId);
            entries.emplace_back(entry.EngineId, entry.Name, entry.Address);
        }
        return entries;
    }

    const std::string Root;
    const std::string Key;
    TControllerList Engines;
};

using Entries = std::vector<std::tuple<int, std::string, std::string>>;

TEST_F(RegEnumThread, EntersTheProjectsRegisteredEnginesByIdWithTheirAddresses)
{
    AddEngine("CE1", 4);
    AddEngine("Pump", 3);
    AddEngine("Absent", 7);
    AddEngine("Wide", 9);
    Register("ce1", "10.0.0.5");
    Register("Pump", nullptr);
    Register("Other", "10.0.0.6");
    // Sixteen characters and the NUL do not fit the 16 bytes read.
    Register("Wide", "100.100.100.1001");
    TRegisteredEngineMap map;
    map[99] = {99, "stale", ""};
    EXPECT_EQ(Enumerate(map), (Entries{{3, "Pump", ""}, {4, "ce1", "10.0.0.5"}, {9, "Wide", ""}}));
}

TEST_F(RegEnumThread, WithoutTheEnginesKeyTheMapIsEmpty)
{
    AddEngine("CE1", 4);
    TRegisteredEngineMap map;
    map[4] = {4, "CE1", "10.0.0.5"};
    EXPECT_EQ(Enumerate(map), Entries{});
}

TEST_F(RegEnumThread, WithoutAProjectListNoEngineIsEntered)
{
    Register("CE1", "10.0.0.5");
    SetControllerList(nullptr);
    TRegisteredEngineMap map;
    EXPECT_EQ(Enumerate(map), Entries{});
}

} // namespace
