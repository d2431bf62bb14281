// The project's own window loader: the window step of reading a project
// file. Each record's window file is read on the user-interface thread and
// becomes a draw window of the project. A missing file fails the open, after
// every record was looked at, with the list of missing files. A file that
// cannot be read fails alone: its record and id stay the project's, so a
// save keeps listing it and leaves its file alone, and the open names it
// once it is done, as it names a record whose id an earlier record took
// (both would save into one file).

#include "project/WindowRecordLoader.h"

#include "editor/MMIDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"
#include "owl/Window.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/ResourceText.h"
#include "project/WindowFiles.h"
#include "project/WindowLoadSite.h"
#include "resources/foundation/StringIds.h"
#include "resources/project/ProjectStringIds.h"
#include "ui/ProjectProgressDialog.h"

#include <cwchar>
#include <new>
#include <set>
#include <string>

namespace {

constexpr UINT WarningStyle = MB_OK | MB_ICONEXCLAMATION;

class TProjectWindowLoader : public TWindowRecordLoader {
  public:
    bool LoadWindows(TMMIProject& project, std::vector<TWindowRecord>& records,
                     owl::TWindow* owner) override
    {
        // Reading a window file's header makes its version the one being
        // read; the naming is the project file's.
        const TWindowFileNaming naming = NamingOfProjectBeingRead();
        std::vector<std::string> missing;
        std::set<int> ids;
        TProjectWindowSite site(project);
        for (std::size_t i = 0; i < records.size(); ++i) {
            TWindowRecord& record = records[i];
            const std::string path = WindowFilePath(*project.ProjectFile, record.Id, naming);
            if (FileExists(path.c_str()) == 0) {
                missing.push_back(path);
                continue;
            }
            if (!ids.insert(record.Id).second) {
                RefuseSecondId(project, record, path, owner);
                continue;
            }
            if (!LoadWindow(site, project, record, path, owner))
                SetAside(project, record, static_cast<int>(i), path);
            site.DeleteReadObjects();
        }
        if (missing.empty())
            return true;
        project.OpenWindows->RemoveAll();
        project.Drawings->DeleteAll();
        project.UnreadWindows.clear();
        project.LeftOutWindows.clear();
        ShowMissingFiles(missing, owner);
        project.ClearModified();
        return false;
    }

  private:
    // A window that fails at any step, the stream's failures included, is
    // left out.
    static bool LoadWindow(TProjectWindowSite& site, TMMIProject& project, TWindowRecord& record,
                           const std::string& path, owl::TWindow* owner)
    {
        try {
            return ReadWindow(site, project, record, path, owner);
        } catch (const owl::TXBase&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    static bool ReadWindow(TProjectWindowSite& site, TMMIProject& project, TWindowRecord& record,
                           const std::string& path, owl::TWindow* owner)
    {
        owl::ifpstream is(path.c_str(), std::ios_base::in | std::ios_base::binary);
        char header[FileHeaderSize];
        if (ReadFileHeader(path.c_str(), is, fkWindow, &project, header, false, false) == 0)
            return false;
        ShowProgress(project, path);
        if (!site.ReadWindowObjects(is, IsNewWindowFileLayout()))
            return false;
        if (!site.ReserveWindowId(site.ReadWindowId())) {
            ShowMessageBoxWTextId(owl::HandleOf(owner), IDS_WINDOW_ID_PROBLEM,
                                  site.ReadWindowName(), WarningStyle);
            return false;
        }
        if (site.ReadWindowId() != record.Id) {
            ShowMessageBoxWTextId(owl::HandleOf(owner), IDS_WINDOW_ID_OR_NAME_UNEXPECTED,
                                  record.Name.c_str(), WarningStyle);
            return false;
        }
        site.LoadWindowSettings();
        // A name that differs in more than letter case gives way to the
        // file's extension, in the record and in the properties.
        if (_wcsicmp(record.Name.c_str(), site.ReadWindowName()) != 0) {
            const daskel::TFile file(path.c_str());
            record.Name = daskel::detail::AnsiToWide(file.GetExt());
            site.RenameWindow(record.Name.c_str());
        }
        TMMIDrawWindow* window = site.CreateWindowFor(owner);
        if (window == nullptr)
            return false;
        site.CreateWindowHandle(window);
        site.SetLastCreatedWindow(window);
        site.HandOverPicture(window);
        site.AttachWindowObjects(window);
        site.AddDrawWindow(window, site.ProjectFromOlderFile());
        return true;
    }

    static void ShowProgress(const TMMIProject& project, const std::string& path)
    {
        TRTProjectProgressDialog* dialog = project.ProgressDialog.get();
        if (dialog == nullptr)
            return;
        dialog->SetStatusText(FormatStringResource(IDS_READING_WINDOW, path.c_str()).c_str());
    }

    static std::wstring LeftOutLine(const TWindowRecord& record, const std::string& path)
    {
        return record.Name + L"  (" + daskel::detail::AnsiToWide(path.c_str()) + L")";
    }

    // The record stays the project's, where it stood, and so does its id.
    static void SetAside(TMMIProject& project, const TWindowRecord& record, int position,
                         const std::string& path)
    {
        project.UnreadWindows.push_back({record, position});
        project.WindowIds->Reserve(record.Id);
        project.LeftOutWindows.push_back(LeftOutLine(record, path));
    }

    static void RefuseSecondId(TMMIProject& project, const TWindowRecord& record,
                               const std::string& path, owl::TWindow* owner)
    {
        ShowMessageBoxWTextId(owl::HandleOf(owner), IDS_WINDOW_ID_PROBLEM, record.Name.c_str(),
                              WarningStyle);
        project.LeftOutWindows.push_back(LeftOutLine(record, path)
                                         + TStringResourceW(IDS_WINDOW_SAME_ID).GetText());
    }

    static void ShowMissingFiles(const std::vector<std::string>& missing, owl::TWindow* owner)
    {
        std::string text = TStringResource(IDS_MISSING_WINDOW_FILES).GetText();
        text += '\n';
        for (const std::string& path : missing)
            text += path + '\n';
        ShowMessageBox(owl::HandleOf(owner), text.c_str(), ApplicationName(), WarningStyle);
    }
};

} // namespace

TWindowRecordLoader& ProjectWindowLoader()
{
    static TProjectWindowLoader loader;
    return loader;
}

void TMMIProject::ShowLeftOutWindows(owl::TWindow* owner)
{
    if (LeftOutWindows.empty())
        return;
    std::wstring text = TStringResourceW(IDS_WINDOWS_LEFT_OUT).GetText();
    for (const std::wstring& line : LeftOutWindows)
        text += L"\n" + line;
    LeftOutWindows.clear();
    const std::wstring caption = daskel::detail::AnsiToWide(ApplicationName());
    ShowMessageBoxW(owl::HandleOf(owner), text.c_str(), caption.c_str(), WarningStyle);
}
