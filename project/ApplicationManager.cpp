#include "project/ApplicationManager.h"

#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "owl/OwnedPointer.h"

#include <windows.h>

namespace {

const owl::TStreamRegistration<TApplicationManager> Registration;
const owl::TStreamRegistration<TAppMangList> ListRegistration;

TAppMangList* CurrentList = nullptr;

std::string CurrentFolder()
{
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

std::string TextOf(const TVantikString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

} // namespace

TAppMangList* GetAppMangList() { return CurrentList; }

void SetAppMangList(TAppMangList* list) { CurrentList = list; }

TApplicationManager::TApplicationManager()
    : TNamedManager(L"Example Application Manager"),
      Application(std::make_unique<TDynAttrApplication>())
{
    auto* notification = new TDynAttrNotification;
    notification->SetKind(NotificationKind);
    GetOrCreateInterface().SetOperatorAttr(notification);
}

TApplicationManager::TApplicationManager(owl::streamable_init init)
    : TNamedManager(init), Application(std::make_unique<TDynAttrApplication>())
{}

TApplicationManager::~TApplicationManager() = default;

TApplicationManager* TApplicationManager::Clone() const
{
    auto* copy = new TApplicationManager;
    copy->CopyFrom(this);
    return copy;
}

void TApplicationManager::CopyFrom(const TApplicationManager* source)
{
    if (source == nullptr || source == this)
        return;
    CopyManagerFrom(*source);
    Application->AssignFrom(source->Application.get());
}

bool TApplicationManager::IsEqual(const Object& other) const
{
    const auto* manager = dynamic_cast<const TApplicationManager*>(&other);
    return manager != nullptr && SameManagerAs(*manager)
        && Application->IsEqual(*manager->Application);
}

void TApplicationManager::AppendReport(THugeBufferW& report) const
{
    AppendNameLine(report);
    if (Interface)
        Application->AppendReport(report);
}

void TApplicationManager::Start(const char* appendText)
{
    if (Application->launchOption != 0 && Application->IsInstanceRunning()) {
        EnumWindows(TDynAttrApplication::ActivateInstanceProc,
                    reinterpret_cast<LPARAM>(Application.get()));
        return;
    }
    const std::string folder = TextOf(*Application->workingDirectory);
    const std::string previous = CurrentFolder();
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) {
        Application->ReportLaunchError(nullptr, folder.c_str(),
                                       TDynAttrApplication::WorkingDirectoryInvalid, this);
        return;
    }
    unsigned long error = 0;
    const bool started = Application->Launch(error, appendText);
    if (!folder.empty())
        SetCurrentDirectoryA(previous.c_str());
    if (!started)
        Application->ReportLaunchError(nullptr, TextOf(*Application->commandLine).c_str(), error,
                                       this);
}

void TApplicationManager::Streamer::Write(owl::opstream& os) const
{
    const TApplicationManager& manager = *Target();
    manager.WriteManagerPart(os);
    os << static_cast<const TDynAttrApplication*>(manager.Application.get());
}

// A record without an application reads as one with a new one.
void TApplicationManager::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TApplicationManager& manager = *Target();
    manager.ReadManagerPart(is);
    std::unique_ptr<TDynAttrApplication> application =
        owl::ReadOwnedPointer<TDynAttrApplication>(is);
    manager.Application =
        application ? std::move(application) : std::make_unique<TDynAttrApplication>();
}
