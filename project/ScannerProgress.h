#pragma once
// The progress box of a regeneration of the I/O scanner tag names is a
// dialog of the program's shell, above the project: the shell installs the
// maker of the boxes at start-up. Without one a regeneration shows no box.

#include <memory>

namespace owl {
class TWindow;
}

// A modeless box with one status line and a Cancel button, which stops the
// regeneration through the open project's address-build stop flag.
class TScannerProgressBox {
  public:
    virtual ~TScannerProgressBox() = default;

    // Creates the box's window over its parent and shows it; nothing when
    // it has one.
    virtual void Show() = 0;
    // Whether the box's window exists.
    virtual bool IsShown() const = 0;
    // Empties the status line, then shows the text.
    virtual void SetStatusText(const char* text) = 0;
    virtual void SetStatusTextW(const wchar_t* text) = 0;
    // Closes the box's window with the result; the object stays.
    virtual void Close(int result) = 0;
};

// Makes a box, its window not yet created, with the parent as its owner.
using TScannerProgressMaker = std::unique_ptr<TScannerProgressBox> (*)(owl::TWindow* parent);

void SetScannerProgressMaker(TScannerProgressMaker maker);
TScannerProgressMaker GetScannerProgressMaker();
