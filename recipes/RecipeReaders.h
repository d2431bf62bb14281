#pragma once
// What the download parser and the uploader share: the scanner's transfers
// (or the configurator's answers without them), the header step, the check
// of a file's runs, and the wording of their refusals.

#include <windows.h>
#include <oaidl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace daskel {
class TFile;
}
class TQuelan200Tag;
class TReportingManager;

namespace recipe_readers {

// The registered transfers; without them a write answers 0 and empties its
// values, a read answers 0.
HRESULT TransferRange(TQuelan200Tag& tag, void* context, int first, int last,
                      std::vector<VARIANT>& values);
HRESULT TransferArray(int first, int second, SAFEARRAY* array, int count);
HRESULT TransferItemNames(void* group, const std::vector<std::string>& names);
HRESULT TransferVariableRead(TQuelan200Tag& tag, std::string& text);

// The engine, item type and name of a header line into the tag, checked in
// this order: 3 for a line longer than the format allows or holding a NUL,
// or without ':' or '.' or an engine name; 5 for an engine the project
// lacks; 3 without a type word; 6 for a type word not among the eight; 3
// without a name. 0 when read.
int ReadHeaderInto(const std::string& line, TQuelan200Tag& tag);

// Whether a table block of the file holds a run of more than 4096
// elements, an element line without an index counted as the one after the
// previous; the file is rewound. False without a file.
bool HoldsLongRun(std::FILE* file);

// A refusal's message: the line (or the upload's general failure), then the
// text of the code.
std::string RefusalText(int code, int lineNumber, const TQuelan200Tag* tag, bool upload);
// The caption string formatted with the file's path.
std::string FileCaption(int captionId, const daskel::TFile* file);
// The event "Error - <path> - <text>" of the category, with the manager's
// name; without a manager the box too.
void ReportRefusal(int category, const TReportingManager* manager, const daskel::TFile* file,
                   const std::string& text, HWND owner, const std::string& caption);

} // namespace recipe_readers
