#pragma once
// The reports the download and upload recipe attributes word alike: a scan
// error while reading a tag, and a failure with a file. Each goes through
// the attributes' shared reporter under the attribute's event category.

#include <windows.h>

class TQuelan200Tag;
class TReportingManager;
class TVantikString;

// "Scan error (<the project's text for code>),\n while accessing: <tag>";
// the box shows the message under caption.
void ReportRecipeScanError(int category, const char* caption, int code, const TQuelan200Tag& tag,
                           HWND owner, const TReportingManager* manager);
// "Error - <text of stringId> (<file name> )"; the box shows the text of
// stringId under the file name.
void ReportRecipeFileError(int category, int stringId, const TVantikString& fileName, HWND owner,
                           const TReportingManager* manager);
