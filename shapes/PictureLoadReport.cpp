/*
 * Sends a loader's failure to a message box or to this thread's innermost live report; reports
 * nest through Outer, so they must end in reverse order of creation.
 */
#include "shapes/PictureLoadReport.h"

#include "foundation/ui/MessageBox.h"

namespace {

thread_local TPictureLoadReport* Collecting = nullptr;

} // namespace

TPictureLoadReport::TPictureLoadReport() : Outer(Collecting) { Collecting = this; }

TPictureLoadReport::~TPictureLoadReport() { Collecting = Outer; }

void ReportPictureLoadFailure(HWND owner, const char* text, const char* caption, UINT flags)
{
    if (Collecting == nullptr) {
        ShowMessageBox(owner, text, caption, flags);
        return;
    }
    if (Collecting->FirstReason.empty())
        Collecting->FirstReason = text;
}
