#pragma once
// The user guide and web pages, opened in the user's default viewers.

#include <string>

// The compiled help file that context help opens: "DaskelHelp.chm" in the
// program's folder, set by the main frame when it is created; empty before.
extern std::string HelpFilePath;

// The user guide in the program's "Manuals" folder, which the Help menu opens.
inline constexpr const wchar_t* UserGuideFileName = L"DaskelUserGuide.pdf";

// Opens a manual of the "Manuals" folder beside the program with the program
// associated with it, else through the shell. 1 when a viewer was started;
// a program that fails to start, an association without a program, or a
// shell that cannot open the manual is reported in a message box.
int OpenManual(const wchar_t* fileName);

// Opens an address or file with the command of the default HTML viewer. A
// failed start is reported; a viewer that cannot be determined is reported
// only when reportFailure is set. Always 0.
int OpenInHtmlViewer(const char* target, bool reportFailure);
