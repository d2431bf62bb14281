#pragma once
// The window files of a project: one file per window beside the project
// file, named after it with the extension W and the window's id. Projects
// from "A8.3n" on, and every file this program writes, give the id in four
// decimal digits (W0007); older projects give it in two base-36 digits (W0b),
// an id above 1295 in four decimal digits all the same.

#include <string>

namespace daskel {
class TFile;
}

enum class TWindowFileNaming { Current, Old };

// The naming of the project file being read.
TWindowFileNaming NamingOfProjectBeingRead();

// The path of the window's file, from the project file's path.
std::string WindowFilePath(const daskel::TFile& projectFile, int windowId,
                           TWindowFileNaming naming = TWindowFileNaming::Current);
