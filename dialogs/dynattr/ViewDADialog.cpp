#include "dialogs/dynattr/ViewDADialog.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "project/GraphicAttributeReport.h"
#include "project/ResourceText.h"
#include "resources/dialogs/dynattr/ViewDADialogIds.h"
#include "resources/project/ProjectStringIds.h"
#include "shapes/Chosen.h"

#include <algorithm>

namespace {

const char* const ViewDaFilePrefix = "DAttr";
const char* const ViewDaBlockEnd = "----------------------------------------";
constexpr int ViewDaFontPoints = 10;
// The list scrolls sideways at least this much less than its width.
constexpr int ViewDaExtentMargin = 50;

bool ViewDaStartsBlock(const std::string& line)
{
    return line.find("Controller-Driven") != std::string::npos
        || line.find("Operator-Driven") != std::string::npos;
}

// A new file of the system's temporary folder that holds the text, written
// through the file-operation layer; empty when it cannot be made, after a
// message naming it.
std::string WriteViewDaTemporaryFile(HWND owner, const std::string& text)
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    char file[MAX_PATH] = {};
    if (length == 0 || length >= MAX_PATH
        || GetTempFileNameA(folder, ViewDaFilePrefix, 0, file) == 0) {
        ShowMessageBox(owner, FormatStringResource(IDS_REPORT_NOT_WRITTEN, folder).c_str(),
                       ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
        return {};
    }
    if (!ReplaceFileContents(file, {{text.data(), static_cast<DWORD>(text.size())}})) {
        FileOperations().Delete(file);
        ShowMessageBox(owner, FormatStringResource(IDS_REPORT_NOT_WRITTEN, file).c_str(),
                       ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
        return {};
    }
    return file;
}

} // namespace

std::vector<std::string> AttributeReportListLines(const wchar_t* text)
{
    const std::string ansi = text != nullptr ? daskel::detail::WideToAnsi(text) : std::string();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < ansi.size()) {
        const std::size_t feed = ansi.find('\n', start);
        const std::size_t end = std::min(feed == std::string::npos ? ansi.size() : feed + 1,
                                         start + std::size_t(TViewDADialog::LongestLine));
        std::string line = ansi.substr(start, end - start);
        start = end;
        if (line[0] == '\r' || line[0] == '-' || line.find("In Window") != std::string::npos)
            continue;
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
            ' ');
        if (ViewDaStartsBlock(line)) {
            lines.emplace_back();
            line = "    " + line;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TViewDADialog, TMMIDialog)
    EV_COMMAND(IDB_VIEW_DA_NOTEPAD, CmViewInNotepad),
END_RESPONSE_TABLE;
// clang-format on

TViewDADialog::TViewDADialog(owl::TWindow* parent, const TChosen* selection)
    : TMMIDialog(parent, IDD_VIEW_DA), Selection(selection)
{}

TViewDADialog::~TViewDADialog() { DeleteNotepadFile(); }

int TViewDADialog::GetHelpContextId(int) const { return 0; }

// The report font is made first, so that the lines are measured in the font
// they are shown in.
void TViewDADialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List = GetDlgItem(IDL_VIEW_DA_LINES);
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ListFont =
        std::make_unique<owl::TFont>("Courier New", -(ViewDaFontPoints * pixelsPerInch / 72));
    const HGDIOBJ old = SelectObject(screen, *ListFont);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    MaxCharWidth = metrics.tmMaxCharWidth;

    // Without redrawing, each added line is only stored.
    ::SendMessageA(List, WM_SETREDRAW, FALSE, 0);
    if (Selection != nullptr)
        Selection->ForEach(AppendGraphicReportLines, this);
    ::SendMessageA(List, WM_SETREDRAW, TRUE, 0);
    ::SendMessageA(List, WM_SETFONT, reinterpret_cast<WPARAM>(HFONT(*ListFont)), TRUE);
}

void TViewDADialog::AppendGraphicReportLines(TGraphic* graphic, void* dialog)
{
    if (graphic != nullptr)
        static_cast<TViewDADialog*>(dialog)->AppendReportLines(*graphic);
}

// The lines are built from the report text in memory: nothing is written
// beside the project, and the buffer keeps no text for the next graphic or
// the next report.
void TViewDADialog::AppendReportLines(TGraphic& graphic)
{
    if (!gReportBuffer)
        return;
    ReportGraphicDynamicAttributes(&graphic, nullptr);
    std::vector<std::string> lines =
        AttributeReportListLines(gReportBuffer->Length() > 0 ? gReportBuffer->GetText() : nullptr);
    gReportBuffer->Clear();
    lines.insert(lines.end(), {std::string(), ViewDaBlockEnd, std::string()});
    for (std::string& line : lines) {
        ::SendMessageA(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        LongestLineChars = std::max(LongestLineChars, line.size());
        Lines.push_back(std::move(line));
    }
    UpdateHorizontalExtent();
}

void TViewDADialog::UpdateHorizontalExtent()
{
    RECT client = {};
    GetClientRect(List, &client);
    const int extent =
        std::max(int(client.right) - ViewDaExtentMargin, int(LongestLineChars) * MaxCharWidth);
    ::SendMessageA(List, LB_SETHORIZONTALEXTENT, WPARAM(extent), 0);
}

// Nothing starts unless the whole text was written; the message on a
// failed start names the Notepad that was tried.
void TViewDADialog::CmViewInNotepad()
{
    DeleteNotepadFile();
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    NotepadFile = WriteViewDaTemporaryFile(GetHandle(), text);
    if (NotepadFile.empty())
        return;
    if (!StartNotepad(NotepadFile))
        ShowMessageBox(GetFocus(),
                       (TStringResource(IDS_CANNOT_OPEN).GetText() + NotepadProgramPath()).c_str(),
                       ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
}

// Notepad may still hold the file open; the file is then left behind.
void TViewDADialog::DeleteNotepadFile()
{
    if (NotepadFile.empty())
        return;
    FileOperations().Delete(NotepadFile.c_str());
    NotepadFile.clear();
}
