// The main frame's archive commands of the File menu: the project's files
// copied into a temporary folder, packed into a dated zip in the project's
// "PROJECT_ARCHIVE" folder, and offered to the file browser or handed to
// the system's mail client for a message to support.
//
// The temporary folder is the first of its numbered names that no other
// running configurator holds, emptied before the copy and after the zip on
// every path: files an earlier archive left there never reach this one's
// zip or mail, and an archive running beside this one keeps its own.

#include "app/ConMainWindow.h"

#include "app/ProjectArchive.h"
#include "dialogs/alarms/ConfigureEMailDialog.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/SimpleMapi.h"
#include "foundation/system/ZipFolder.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "project/ConProject.h"
#include "project/FolderBrowser.h"
#include "resources/app/ArchiveStringIds.h"
#include "resources/dialogs/alarms/ConfigureEMailStringIds.h"
#include "ui/ProjectProgressDialog.h"

#include <memory>
#include <string>

namespace {

const char* const ArchiveSupportAddress = "support@vantik.com";
const char* const ArchiveMailSubject = "Daskel Project Archive";
const char* const ArchiveAttachmentType = "WinZip File";

// The archiving flag the pre-save engine check reads, set for one archive.
class TArchivingFlag {
  public:
    TArchivingFlag() { SetProjectArchiving(true); }
    ~TArchivingFlag() { SetProjectArchiving(false); }
    TArchivingFlag(const TArchivingFlag&) = delete;
    TArchivingFlag& operator=(const TArchivingFlag&) = delete;
};

// Where the archives' temporary folders go: the system's temporary-files
// folder, or the project folder when the system reports none.
std::string ArchiveTempBase(const std::string& projectFolder)
{
    const std::string temp = ArchiveEnvironment().TempPath();
    return temp.empty() ? projectFolder + "\\" : temp;
}

// The temporary folder of the copy, held, emptied and made; emptied and
// removed again, then let go, when the archive ends, whichever way.
class TArchiveTempFolder {
  public:
    explicit TArchiveTempFolder(const std::string& projectFolder)
        : Hold(ArchiveTempBase(projectFolder))
    {
        DeleteFolderFiles(Hold.Folder());
        FileOperations().CreateFolder(Hold.Folder().substr(0, Hold.Folder().size() - 1).c_str());
    }
    ~TArchiveTempFolder() { DeleteFolderFiles(Hold.Folder()); }
    TArchiveTempFolder(const TArchiveTempFolder&) = delete;
    TArchiveTempFolder& operator=(const TArchiveTempFolder&) = delete;

    // Ends with a backslash.
    const std::string& Get() const { return Hold.Folder(); }

  private:
    TArchiveFolderHold Hold;
};

} // namespace

void TConMainWindow::CmArchiveProject()
{
    CmSaveProject();
    ArchiveProject(true);
}

void TConMainWindow::CmArchiveAndEmail()
{
    const std::string zip = ArchiveProject(false);
    ShowMessageBoxIds(GetHandle(), IDS_ARCHIVE_STRATEGY_NOTICE, IDS_ARCHIVE_MESSAGE_CAPTION,
                      MB_ICONINFORMATION);
    if (!zip.empty())
        EmailArchive(zip);
}

std::string TConMainWindow::ArchiveProject(bool showResult)
{
    TConProject* project = Project();
    if (project == nullptr)
        return {};
    const TArchivingFlag archiving;
    const std::string projectPath = project->GetFilePath();
    const std::size_t slash = projectPath.rfind('\\');
    const std::string projectFolder =
        slash == std::string::npos ? std::string() : projectPath.substr(0, slash);
    const std::string fileName = projectPath.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string archiveFolder = projectFolder + "\\PROJECT_ARCHIVE";
    if (!FileOperations().CreateFolder(archiveFolder.c_str()))
        archiveFolder = projectFolder;

    const TArchiveTempFolder temporary(projectFolder);
    TSaveFailure failure;
    if (project->SaveAs(this, false, true, (temporary.Get() + fileName).c_str(), &failure) == 0) {
        std::string text = TStringResource(IDS_ARCHIVE_SAVE_FAILED).GetText();
        if (!failure.Path.empty())
            text += "\n\n" + SaveFailureText(failure);
        ShowMessageBoxCaptionId(GetHandle(), text.c_str(), IDS_ARCHIVE_FAILED, MB_ICONSTOP);
        return {};
    }
    const std::string zip =
        ArchiveZipPath(archiveFolder, fileName, ArchiveEnvironment().LocalTime());
    DWORD error = 0;
    {
        TRTProjectProgressDialog progress(this);
        progress.Create();
        SetWindowTextA(progress.GetHandle(), "Archive Project");
        progress.SetStatusText("Archiving  Project...");
        error = ZipFolder(zip.c_str(), temporary.Get().c_str());
        progress.Destroy(IDCANCEL);
    }
    if (error != 0) {
        ShowMessageBoxCaptionId(GetHandle(), SaveFailureText({zip, error}).c_str(),
                                IDS_ARCHIVE_FAILED, MB_ICONSTOP);
        return {};
    }
    if (!showResult)
        return zip;
    const std::string question = std::string(TStringResource(IDS_ARCHIVED_AS).GetText()) + zip
                                 + TStringResource(IDS_ARCHIVE_OPEN_BROWSER).GetText();
    if (ShowMessageBox(GetHandle(), question.c_str(), "Project Archived",
                       MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        OpenFolderInExplorer(zip.c_str());
    return {};
}

void TConMainWindow::EmailArchive(const std::string& zipPath)
{
    TSimpleMapiMail mail;
    mail.Subject = ArchiveMailSubject;
    mail.Body = TStringResource(IDS_ARCHIVE_MAIL_TEXT).GetText();
    mail.Recipient = ArchiveSupportAddress;
    mail.Attachments = {zipPath};
    mail.AttachmentType = ArchiveAttachmentType;
    mail.Flags = MAPI_LOGON_UI | MAPI_DIALOG;
    mail.NeedsResolveName = true;

    // The mail client's dialog is the user's only window while it is open.
    SetCapture(GetHandle());
    SetFocus(nullptr);
    EnableWindow(GetHandle(), FALSE);
    SetWindowPos(GetHandle(), HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const TSimpleMapiOutcome outcome = SendSimpleMapiMail(mail);
    ReleaseCapture();
    EnableWindow(GetHandle(), TRUE);
    SetActiveWindow(GetHandle());
    SetFocus(GetHandle());

    switch (outcome.Status) {
        case TSimpleMapiOutcome::NoLibrary:
            ShowMessageBoxIds(GetHandle(), IDS_MAPI_NOT_LOADED, IDS_EMAIL_FAILED, MB_ICONSTOP);
            return;
        case TSimpleMapiOutcome::NoSendMail:
            ShowMessageBoxIds(GetHandle(), IDS_MAPI_NO_SEND_MAIL, IDS_EMAIL_FAILED, MB_ICONSTOP);
            return;
        case TSimpleMapiOutcome::NoResolveName:
            ShowMessageBoxIds(GetHandle(), IDS_MAPI_NO_RESOLVE_NAME, IDS_EMAIL_FAILED,
                              MB_ICONSTOP);
            return;
        case TSimpleMapiOutcome::Called:
            if (outcome.Result != SUCCESS_SUCCESS)
                ShowMessageBoxTextId(GetHandle(), MapiResultTextId(outcome.Result),
                                     "Email Results", 0);
            return;
    }
}
