/*
 * Words a failed tag scan and a failure with a recipe file, and hands both to ReportAttrEvent,
 * which takes the full message and, after the owner window, the text and caption for the box.
 */
#include "dynattr/RecipeReports.h"

#include "dynattr/AttrReporter.h"
#include "dynattr/RecipeFile.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/StringResource.h"

#include <string>

void ReportRecipeScanError(int category, const char* caption, int code, const TQuelan200Tag& tag,
                           HWND owner, const TReportingManager* manager)
{
    const TProjectContext* project = OpenProject();
    const char* scanText = project != nullptr ? project->ScanErrorText(code) : nullptr;
    // Adding a null char pointer to a std::string is undefined, so no open project or no text
    // leaves the parentheses empty.
    const std::string message = std::string("Scan error (") + (scanText != nullptr ? scanText : "")
        + "),\n while accessing: " + ReportTagName(tag);
    ReportAttrEvent(category, manager, message, owner, message, caption);
}

void ReportRecipeFileError(int category, int stringId, const TVantikString& fileName, HWND owner,
                           const TReportingManager* manager)
{
    const TStringResource resource(stringId);
    const std::string text = RecipeText(&resource);
    const std::string name = RecipeText(&fileName);
    ReportAttrEvent(category, manager, "Error - " + text + " (" + name + " )", owner, text, name);
}
