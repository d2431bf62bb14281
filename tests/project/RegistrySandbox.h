#pragma once
// A user and a machine registry of this process's own: tests running at the
// same time in other processes never see what a test writes, and no test
// sees the prefix's real settings.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

class TRegistrySandbox {
  public:
    TRegistrySandbox()
        : Root("Software\\Vantik\\Daskel\\Tests\\Sandbox" + std::to_string(GetCurrentProcessId()))
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str());
        User = Create("\\User");
        Machine = Create("\\Machine");
        EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, User), ERROR_SUCCESS);
        EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, Machine), ERROR_SUCCESS);
    }

    ~TRegistrySandbox()
    {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(Machine);
        RegCloseKey(User);
        RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str());
    }

    TRegistrySandbox(const TRegistrySandbox&) = delete;
    TRegistrySandbox& operator=(const TRegistrySandbox&) = delete;

  private:
    HKEY Create(const char* leaf) const
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (Root + leaf).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

    std::string Root;
    HKEY User = nullptr;
    HKEY Machine = nullptr;
};
