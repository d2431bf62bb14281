#pragma once
// The pictures nobody here made, which the set-up fetches and unpacks (the
// test suites of libpng, giflib and libjpeg-turbo): where they are, how a
// suite lists them, and what a suite that takes one file per case needs.

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace picture_test {

// The folder of the fetched pictures; empty when the set-up has none.
inline std::string TestPicturesFolder()
{
#ifdef DASKEL_TEST_PICTURES
    return DASKEL_TEST_PICTURES;
#else
    return {};
#endif
}

// The files of the folder whose names match the pattern, with their paths.
inline std::vector<std::string> FilesIn(const std::string& folder, const char* pattern)
{
    std::vector<std::string> files;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files.push_back(folder + "\\" + found.cFileName);
    } while (FindNextFileA(search, &found) != 0);
    FindClose(search);
    return files;
}

// The matching files of each folder under the pictures' folder, one list;
// empty when the set-up has no pictures.
inline std::vector<std::string> PicturesIn(std::initializer_list<const char*> folders,
                                           const char* pattern)
{
    std::vector<std::string> files;
    if (TestPicturesFolder().empty())
        return files;
    for (const char* folder : folders)
        for (std::string& file : FilesIn(TestPicturesFolder() + "\\" + folder, pattern))
            files.push_back(std::move(file));
    return files;
}

// The name of the case that takes one of those files: its path under the
// pictures' folder, each character a name cannot hold made '_'
// ("libpng_contrib_pngsuite_basn0g01_png").
inline std::string PictureCaseName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(TestPicturesFolder().size() + 1);
    for (char& c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            c = '_';
    return name;
}

} // namespace picture_test
