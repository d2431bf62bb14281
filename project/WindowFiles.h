#pragma once
// The window files of a project: one file per window beside the project
// file, named after it with the extension W and the window's id. Projects
// from "A8.3n" on, and every file this program writes, give the id in four
// decimal digits (W0007); older projects give it in two base-36 digits (W0b),
// an id above 1295 in four decimal digits all the same.

#include <memory>
#include <string>

namespace daskel {
class TFile;
}
namespace owl {
class ipstream;
}
class TPicture;
class TWindowProperties;

// The window files' letter, which also names the windows' INI sections.
constexpr char WindowFileLetter = 'W';

enum class TWindowFileNaming { Current, Old };

// The naming of the project file being read.
TWindowFileNaming NamingOfProjectBeingRead();

// The path of the window's file, from the project file's path. Its
// extension is longer than the project file's, so it can pass the longest
// path the open reads, whatever the project file's path is: a save refuses
// such a target.
std::string WindowFilePath(const daskel::TFile& projectFile, int windowId,
                           TWindowFileNaming naming = TWindowFileNaming::Current);

// Whether ext (without its dot, any case) is a window file's extension in
// either naming: W and two base-36 digits (but not a sound file's WAV), or W
// and four decimal digits.
bool IsWindowFileExtension(const std::string& ext);

// What a window file holds after its header: the window's properties and
// its contents, the contents first in the older layout.
struct TWindowFileObjects {
    TWindowFileObjects();
    ~TWindowFileObjects();
    TWindowFileObjects(TWindowFileObjects&&) noexcept;
    TWindowFileObjects& operator=(TWindowFileObjects&&) noexcept;

    std::unique_ptr<TWindowProperties> Properties;
    std::unique_ptr<TPicture> Contents;
};

// Reads both objects of a window file, the one reading of every reader of
// window files: a file that does not read whole (cut, damaged, or holding a
// class this program does not know) fails, and nothing read is kept.
bool ReadWindowFileObjects(owl::ipstream& is, bool newLayout, TWindowFileObjects& read);
