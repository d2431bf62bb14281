// The program's manifest asks for version 6 of the common controls (the
// test programs carry the program's resources, manifest included).

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

TEST(Manifest, BindsTheProgramToCommonControlsVersion6)
{
    ACTCTX_SECTION_KEYED_DATA redirection = {};
    redirection.cbSize = sizeof redirection;
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &redirection))
        << "the process's activation context redirects comctl32.dll";

    // Version 6 is the side-by-side assembly, not the system folder's copy.
    char path[MAX_PATH] = "";
    GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, MAX_PATH);
    std::string folder = path;
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_NE(folder.find("\\winsxs\\"), std::string::npos) << path;
}
