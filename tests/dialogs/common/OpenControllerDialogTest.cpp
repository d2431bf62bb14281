// The control-engine status box of a recipe transfer: it opens topmost; its
// 8-bit texts empty the line before writing, its wide text writes over it;
// Cancel asks the uploader to stop and closes the box, with or without a
// transfer.

#include "dialogs/common/OpenControllerDialog.h"

#include "foundation/text/VantikString.h"
#include "recipes/RecipeTransfers.h"
#include "resources/dialogs/common/OpenControllerDialogIds.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using testing_support::Press;
using testing_support::TextOf;
using testing_support::WideTextOf;

namespace {

// The texts the status line is given, in order, as its window sees them.
class ControllerLineTexts {
  public:
    // The window is given this object's address, so the object must stay where it is while
    // attached; that is why copying is deleted.
    explicit ControllerLineTexts(HWND line) : Line(line)
    {
        SetWindowSubclass(Line, Record, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    // The same procedure and id as in the constructor are needed to find the subclass. Without the
    // removal the window would go on calling into a destroyed object.
    ~ControllerLineTexts() { RemoveWindowSubclass(Line, Record, 0); }
    ControllerLineTexts(const ControllerLineTexts&) = delete;
    ControllerLineTexts& operator=(const ControllerLineTexts&) = delete;

    std::vector<std::wstring> Texts;

  private:
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR self)
    {
        // The text is copied at once because its pointer is good only during the message. A
        // Unicode window receives wide text even when the caller set 8-bit text; for any other
        // window "?" is stored rather than reading the bytes as wide characters.
        if (message == WM_SETTEXT)
            reinterpret_cast<ControllerLineTexts*>(self)->Texts.push_back(
                IsWindowUnicode(window) ? reinterpret_cast<const wchar_t*>(lParam) : L"?");
        // The message must still be passed on, or the line would never change.
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND Line;
};

} // namespace

TEST(OpenControllerDialog, OpensTopmostAndItsTextsReplaceTheLine)
{
    // Opened without a parser or an uploader, which the box must accept.
    TOpenControllerDialog box(nullptr, nullptr, nullptr);
    ASSERT_TRUE(box.Create());
    EXPECT_TRUE(IsWindowVisible(box.GetHandle()));
    EXPECT_NE(0, GetWindowLongA(box.GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    const HWND line = box.GetDlgItem(IDT_OPEN_CONTROLLER_STATUS);

    box.SetStatusText("Downloading recipe Batch 7");
    EXPECT_EQ("Downloading recipe Batch 7", TextOf(line));
    // Shorter than the text before, so any rest of the old line would show. It also takes the
    // overload for the string class.
    box.SetStatusText(TVantikString("Uploading"));
    EXPECT_EQ("Uploading", TextOf(line));
    box.SetStatusTextW(L"Engine \u03a9 ready");
    EXPECT_EQ(L"Engine \u03a9 ready", WideTextOf(line));
    box.SetStatusText("");
    EXPECT_EQ("", TextOf(line));
}

TEST(OpenControllerDialog, OnlyThe8BitTextsEmptyTheLineFirst)
{
    TOpenControllerDialog box(nullptr, nullptr, nullptr);
    ASSERT_TRUE(box.Create());
    const HWND line = box.GetDlgItem(IDT_OPEN_CONTROLLER_STATUS);
    // Attached only after Create, so texts set while the box was being built aren't recorded.
    // Declared after the box, it is detached while the line's window still exists.
    ControllerLineTexts texts(line);
    box.SetStatusText("A");
    box.SetStatusTextW(L"B");
    // "A" arrives as two writes, the empty one first, while "B" arrives as one.
    EXPECT_EQ((std::vector<std::wstring>{L"", L"A", L"B"}), texts.Texts);
}

TEST(OpenControllerDialog, CancelAsksTheTransferToStopAndCloses)
{
    TUploader uploader(nullptr, nullptr, nullptr, nullptr, false);
    TDownloadFileParser parser(nullptr, nullptr, nullptr, 0);
    {
        // The inner scope destroys the box before the parser and the uploader it was given
        // pointers to.
        TOpenControllerDialog box(nullptr, &parser, &uploader);
        ASSERT_TRUE(box.Create());
        // Shows that opening the box requests nothing, so the request found below comes from
        // Cancel.
        EXPECT_FALSE(uploader.IsCancelRequested());
        Press(box, IDCANCEL);
        EXPECT_TRUE(uploader.IsCancelRequested());
        EXPECT_EQ(nullptr, box.GetHandle());
    }
    // With no uploader there is nothing to ask, and Cancel must still close the box.
    TOpenControllerDialog alone(nullptr, nullptr, nullptr);
    ASSERT_TRUE(alone.Create());
    Press(alone, IDCANCEL);
    EXPECT_EQ(nullptr, alone.GetHandle());
}
