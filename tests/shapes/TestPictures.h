#pragma once
// The pictures nobody here made, which the set-up fetches and unpacks (the
// test suites of libpng, giflib and libjpeg-turbo): where they are, and how
// a suite lists them.

#include <windows.h>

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

} // namespace picture_test
