#pragma once
// What the project file's reader hands on about the project's windows: the
// name and id of each window, in file order. The loader reads each window's
// own file and adds the window to the project. The project's own loader
// does it unless another was installed in its place (SetWindowRecordLoader).

#include <string>
#include <vector>

namespace owl {
class TWindow;
}
class TMMIProject;

struct TWindowRecord {
    std::wstring Name;
    int Id = 0;
};

class TWindowRecordLoader {
  public:
    virtual ~TWindowRecordLoader() = default;

    // Loads the windows of the records into the project's draw windows, the
    // owner window owning them. False when the project cannot be opened (its
    // window files are missing); the loader has then told the user and
    // removed every window it added.
    virtual bool LoadWindows(TMMIProject& project, std::vector<TWindowRecord>& records,
                             owl::TWindow* owner) = 0;
};

// The project's own loader: each window file read on the calling thread.
TWindowRecordLoader& ProjectWindowLoader();
