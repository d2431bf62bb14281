#include "app/ConMainWindow.h"

#include "alarms/AlarmNotificationRequests.h"
#include "alarms/AlarmValueThread.h"
#include "app/AttributeEditors.h"
#include "app/FrameMenuState.h"
#include "app/KeptAcrossDialog.h"
#include "app/RecentProjects.h"
#include "app/ToolBar.h"
#include "app/UndoConfigOptionsNode.h"
#include "dialogs/common/OpenWindowListDialog.h"
#include "dialogs/tags/FindListDialogs.h"
#include "dialogs/trends/SuperTrendRuntimeListDialog.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoDynamicAttrNode.h"
#include "editor/UndoItem.h"
#include "editor/UndoListNodes.h"
#include "editor/UndoManager.h"
#include "editor/UndoTagNodes.h"
#include "editor/UndoWindowNodes.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/system/AnsiPath.h"
#include "foundation/system/File.h"
#include "foundation/system/Help.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ModulePath.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/TextPen.h"
#include "owl/Application.h"
#include "owl/Except.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/ProjectListGate.h"
#include "resources/app/FrameStringIds.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/app/MenuStringIds.h"
#include "resources/editor/FrameCommandIds.h"
#include "resources/foundation/StringIds.h"
#include "resources/project/ProjectStringIds.h"
#include "shapes/MMIIcon.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrendLogList.h"
#include "ui/HtmlHelp.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdint>
#include <new>
#include <optional>
#include <vector>

const char* const MainFrameClassName = "TolvinMMIConfigurator";

namespace {

const char* const HelpFileName = "DaskelHelp.chm";
const char* const IconName = "ConfigIcon";

// The frame's message to itself: reopen the last project.
constexpr UINT WM_REOPEN_PROJECT = WM_USER + 1;

// The Window menu's place in the full menu bar.
constexpr int WindowMenuPlace = 7;

// Symbol Factory's exit command.
constexpr WPARAM SymbolFactoryExit = 0xE141;

// The most actions the undo history keeps.
constexpr int UndoHistoryLimit = 50;

// The warning of an undo step or an insertion left without a record for
// lack of memory.
void WarnUndoLowMemory()
{
    ShowMessageBox(GetFocus(), "Insufficient memory for Undo", "Warning",
                   MB_OK | MB_ICONEXCLAMATION);
}

// The arguments of the program's command line, the program's name left
// out, as they were given; none when no application runs.
std::vector<std::wstring> ProgramArguments()
{
    const owl::TApplication* application = owl::TApplication::Current();
    if (application == nullptr || application->GetArguments().empty())
        return {};
    // The parser takes its first word as the program's name.
    const std::wstring line = L"program " + application->GetArguments();
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; words != nullptr && i < count; ++i)
        arguments.emplace_back(words[i]);
    LocalFree(words);
    return arguments;
}

struct TPlace {
    int X;
    int Y;
    int W;
    int H;
};

TPlace PlaceOf(const RECT& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// A window's place on the screen once it exists, else where it will be
// created.
TPlace PlaceOf(owl::TWindow& window)
{
    RECT rect = {};
    if (window.GetHandle() != nullptr && GetWindowRect(window.GetHandle(), &rect))
        return PlaceOf(rect);
    const owl::TWindowAttr& attr = window.Attr();
    return {attr.X, attr.Y, attr.W, attr.H};
}

// The log-file list a SuperTrend's historical view asks with, the two
// numbers its namesOnly and convertToCsv: a file was chosen when the list
// ends with OK.
bool RunSuperTrendLogListDialog(owl::TWindow* parent, TSuperTrend& trend, std::string& path,
                                int namesOnly, int convertToCsv)
{
    TSuperTrendRuntimeListDialog dialog(parent, &trend, path, namesOnly, convertToCsv);
    return dialog.Execute() == IDOK;
}

} // namespace

// A command's routing: the operations of the command ranges run before the
// response tables are searched, the others are the table's handlers.
struct TConMainWindow::TCommand {
    enum TStage { Range, Table };
    TStage Stage;
    UINT First;
    UINT Last;
    owl::TDispatcher Handler;

    bool Covers(UINT id) const { return First <= id && id <= Last; }
};

template <void (TConMainWindow::*Method)(int)>
LRESULT TConMainWindow::CallWithId(owl::TEventHandler& handler, const owl::TEventInfo& info)
{
    (static_cast<TConMainWindow&>(handler).*Method)(int(info.Id));
    return 0;
}

#define FRAME_RANGE(first, last, handler) {TCommand::Range, (first), (last), (handler)}
#define FRAME_COMMAND(id, handler) {TCommand::Table, (id), (id), (handler)}
#define FRAME_COMMANDS(first, last, handler) {TCommand::Table, (first), (last), (handler)}
#define FRAME_HANDLER(method) &owl::dispatch::Void<TConMainWindow, &TConMainWindow::method>
#define FRAME_HANDLER_WITH_ID(method) &CallWithId<&TConMainWindow::method>

// clang-format off
const TConMainWindow::TCommand TConMainWindow::Commands[] = {
    // The ranges.
    FRAME_RANGE(CM_TOOL_FIRST, CM_TOOL_LAST, FRAME_HANDLER_WITH_ID(CmSelectTool)),
    FRAME_RANGE(CM_LINE_STYLE_FIRST, CM_LINE_STYLE_LAST, FRAME_HANDLER_WITH_ID(CmLineStyleItem)),
    FRAME_RANGE(CM_FILL_PATTERN_FIRST, CM_FILL_PATTERN_LAST,
                FRAME_HANDLER_WITH_ID(CmFillPatternItem)),
    FRAME_RANGE(CM_TEXT_FONT_FIRST, CM_TEXT_FONT_LAST, FRAME_HANDLER_WITH_ID(CmTextFontItem)),
    FRAME_RANGE(CM_TEXT_STYLE_FIRST, CM_TEXT_STYLE_LAST, FRAME_HANDLER_WITH_ID(CmTextStyleItem)),
    FRAME_RANGE(CM_EDIT_COMMAND_FIRST, CM_EDIT_COMMAND_LAST, FRAME_HANDLER_WITH_ID(CmEditCommand)),
    FRAME_RANGE(CM_EDIT_POINTS, CM_EDIT_POINTS, FRAME_HANDLER_WITH_ID(CmEditCommand)),
    FRAME_RANGE(CM_BRING_TO_FRONT, CM_ALIGN_BOTTOM, FRAME_HANDLER_WITH_ID(CmArrange)),
    FRAME_RANGE(CM_GROUP, CM_UNGROUP, FRAME_HANDLER_WITH_ID(CmArrange)),
    FRAME_RANGE(CM_GROW_TO_LARGEST_HEIGHT, CM_SPACE_EVENLY_HORIZONTALLY,
                FRAME_HANDLER_WITH_ID(CmArrange)),
    FRAME_RANGE(CM_MOVE_FORWARD, CM_MOVE_BACKWARD, FRAME_HANDLER_WITH_ID(CmArrange)),
    FRAME_RANGE(CM_FLIP_HORIZONTAL, CM_ROTATE_COUNTER_CLOCKWISE,
                FRAME_HANDLER_WITH_ID(CmFlipRotate)),
    FRAME_RANGE(CM_FIRST_WINDOW, CM_MORE_WINDOWS, FRAME_HANDLER_WITH_ID(CmWindowList)),

    // The frame's own: the arrow keys move the active window's selection.
    FRAME_COMMANDS(CM_MOVE_LEFT, CM_MOVE_DOWN, FRAME_HANDLER_WITH_ID(CmMoveSelection)),

    // Project commands.
    FRAME_COMMAND(CM_NEW_PROJECT, FRAME_HANDLER(CmNewProject)),
    FRAME_COMMAND(CM_OPEN_PROJECT, FRAME_HANDLER(CmOpenProject)),
    FRAME_COMMAND(CM_CLOSE_PROJECT, FRAME_HANDLER(CmCloseProject)),
    FRAME_COMMAND(CM_SAVE_PROJECT, FRAME_HANDLER(CmSaveProject)),
    FRAME_COMMAND(CM_SAVE_PROJECT_AS, FRAME_HANDLER(CmSaveProjectAs)),
    FRAME_COMMAND(CM_PROJECT_PATH, FRAME_HANDLER(CmProjectPath)),
    FRAME_COMMANDS(CM_OPEN_RECENT_FIRST, CM_OPEN_RECENT_LAST, FRAME_HANDLER_WITH_ID(CmOpenRecent)),
    FRAME_COMMAND(CM_PASSWORD_PROTECT, FRAME_HANDLER(CmPasswordProtect)),
    FRAME_COMMAND(CM_MARK_ALL_WINDOWS_MODIFIED, FRAME_HANDLER(CmMarkAllWindowsModified)),
    FRAME_COMMAND(CM_SAVE_AND_LOAD_RUNTIME, FRAME_HANDLER(CmSaveAndLoadRuntime)),
    FRAME_COMMAND(CM_ARCHIVE_PROJECT, FRAME_HANDLER(CmArchiveProject)),
    FRAME_COMMAND(CM_ARCHIVE_AND_EMAIL, FRAME_HANDLER(CmArchiveAndEmail)),
    FRAME_COMMAND(CM_SAVE_AS_BITMAP, FRAME_HANDLER(CmSaveAsBitmap)),
    FRAME_COMMAND(CM_CHOOSE_BITMAP, FRAME_HANDLER(CmChooseBitmap)),
    FRAME_COMMAND(CM_SAVE_METAFILE_AS, FRAME_HANDLER(CmSaveMetafileAs)),
    FRAME_COMMAND(CM_EXPORT_PROJECT, FRAME_HANDLER(CmExportProject)),

    // Options, window export and import.
    FRAME_COMMAND(CM_CONFIGURATOR_OPTIONS, FRAME_HANDLER(CmConfiguratorOptions)),
    FRAME_COMMAND(CM_NO_OPERATION_820, FRAME_HANDLER(NoOperation)),
    FRAME_COMMAND(CM_EXPORT_WINDOW, FRAME_HANDLER(CmExportWindow)),
    FRAME_COMMAND(CM_IMPORT_WINDOW, FRAME_HANDLER(CmImportWindow)),

    // Edit menu.
    FRAME_COMMAND(CM_RESIZE_TOOL, FRAME_HANDLER(CmResizeTool)),
    FRAME_COMMAND(CM_DUPLICATE, FRAME_HANDLER(CmDuplicate)),
    FRAME_COMMAND(CM_SELECT_ALL, FRAME_HANDLER(CmSelectAll)),
    FRAME_COMMAND(CM_LOCK_POSITION, FRAME_HANDLER(CmLockPosition)),
    FRAME_COMMAND(CM_UNLOCK_POSITION, FRAME_HANDLER(CmUnlockPosition)),
    FRAME_COMMAND(CM_COPY_TO_FILE, FRAME_HANDLER(CmCopyToFile)),
    FRAME_COMMAND(CM_PASTE_FROM_FILE, FRAME_HANDLER(CmPasteFromFile)),
    FRAME_COMMAND(CM_SYMBOL_FACTORY, FRAME_HANDLER(CmSymbolFactory)),
    FRAME_COMMAND(CM_EDIT_DYNAMIC_ATTRIBUTES, FRAME_HANDLER(CmEditDynamicAttributes)),
    FRAME_COMMAND(CM_COPY_DYNAMIC_ATTRIBUTES, FRAME_HANDLER(CmCopyDynamicAttributes)),
    FRAME_COMMAND(CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING,
                  FRAME_HANDLER(CmPasteDynamicAttributesDeleteExisting)),
    FRAME_COMMAND(CM_PASTE_DYNAMIC_ATTRIBUTES_REPLACE_DUPLICATES,
                  FRAME_HANDLER(CmPasteDynamicAttributesReplaceDuplicates)),
    FRAME_COMMAND(CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES,
                  FRAME_HANDLER(CmPasteDynamicAttributesIgnoreDuplicates)),
    FRAME_COMMAND(CM_DELETE_DYNAMIC_ATTRIBUTES, FRAME_HANDLER(CmDeleteDynamicAttributes)),
    FRAME_COMMAND(CM_VIEW_DYNAMIC_ATTRIBUTES, FRAME_HANDLER(CmViewDynamicAttributes)),
    FRAME_COMMAND(CM_NO_OPERATION_459, FRAME_HANDLER(NoOperation)),
    FRAME_COMMAND(CM_COPY_SECURITY, FRAME_HANDLER(CmCopySecurity)),
    FRAME_COMMAND(CM_PASTE_SECURITY, FRAME_HANDLER(CmPasteSecurity)),
    FRAME_COMMAND(CM_MERGE_SECURITY, FRAME_HANDLER(CmMergeSecurity)),
    FRAME_COMMAND(CM_EDIT_TEXT, FRAME_HANDLER(CmEditText)),
    FRAME_COMMAND(CM_CHANGE_FONT, FRAME_HANDLER(CmChangeFont)),
    FRAME_COMMAND(CM_MULTIPLY_RUNTIME_HEIGHT, FRAME_HANDLER(CmMultiplyRuntimeHeight)),
    FRAME_COMMAND(CM_EDIT_NEW_TEXT, FRAME_HANDLER(CmEditNewText)),
    FRAME_COMMAND(CM_REPLACE_TAGS, FRAME_HANDLER(CmReplaceTags)),
    FRAME_COMMAND(CM_IMPORT_METAFILE, FRAME_HANDLER(CmImportMetafile)),
    FRAME_COMMAND(CM_IMPORT_JPEG, FRAME_HANDLER(CmImportJpeg)),
    FRAME_COMMAND(CM_IMPORT_GIF, FRAME_HANDLER(CmImportGif)),
    FRAME_COMMAND(CM_IMPORT_PNG, FRAME_HANDLER(CmImportPng)),

    // Configure menu.
    FRAME_COMMAND(CM_CONFIGURE_CONTROL_ENGINES, FRAME_HANDLER(CmConfigureControlEngines)),
    FRAME_COMMAND(CM_CONFIGURE_REFRESH_TIMES, FRAME_HANDLER(CmConfigureRefreshTimes)),
    FRAME_COMMAND(CM_CONFIGURE_ALARM_POINTS, FRAME_HANDLER(CmConfigureAlarmPoints)),
    FRAME_COMMAND(CM_CONFIGURE_ALARMING_SETUP, FRAME_HANDLER(CmConfigureAlarmingSetup)),
    FRAME_COMMAND(CM_CONFIGURE_HISTORIC_LOGS, FRAME_HANDLER(CmConfigureHistoricLogs)),
    FRAME_COMMAND(CM_CONFIGURE_EVENT_LOG, FRAME_HANDLER(CmConfigureEventLog)),
    FRAME_COMMAND(CM_CONFIGURE_SNAPSHOTS, FRAME_HANDLER(CmConfigureSnapshots)),
    FRAME_COMMAND(CM_CONFIGURE_SOUNDS, FRAME_HANDLER(CmConfigureSounds)),
    FRAME_COMMAND(CM_CONFIGURE_WINDOW_MANAGERS, FRAME_HANDLER(CmConfigureWindowManagers)),
    FRAME_COMMAND(CM_CONFIGURE_APPLICATIONS, FRAME_HANDLER(CmConfigureApplications)),
    FRAME_COMMAND(CM_CONFIGURE_RECIPES, FRAME_HANDLER(CmConfigureRecipes)),
    FRAME_COMMAND(CM_NOT_IMPLEMENTED_809, FRAME_HANDLER(CmNotImplemented)),
    FRAME_COMMAND(CM_CONFIGURE_RUNTIME, FRAME_HANDLER(CmConfigureRuntime)),
    FRAME_COMMAND(CM_CONFIGURE_SUPER_TREND_LOGGING, FRAME_HANDLER(CmConfigureSuperTrendLogging)),
    FRAME_COMMAND(CM_CONFIGURE_SCANNER_LOCATION, FRAME_HANDLER(CmConfigureScannerLocation)),

    // Style and Text menus.
    FRAME_COMMAND(CM_SCALE_SELECTION, FRAME_HANDLER(CmScaleSelection)),
    FRAME_COMMAND(CM_LINE_COLOR, FRAME_HANDLER(CmLineColor)),
    FRAME_COMMAND(CM_LINE_WIDTH, FRAME_HANDLER(CmLineWidth)),
    FRAME_COMMAND(CM_PEN_OPAQUE, FRAME_HANDLER(CmPenOpaque)),
    FRAME_COMMAND(CM_PEN_TRANSPARENT, FRAME_HANDLER(CmPenTransparent)),
    FRAME_COMMAND(CM_FILL_COLOR, FRAME_HANDLER(CmFillColor)),
    FRAME_COMMAND(CM_BACKGROUND_COLOR, FRAME_HANDLER(CmBackgroundColor)),
    FRAME_COMMANDS(CM_NOT_IMPLEMENTED_452, CM_NOT_IMPLEMENTED_454, FRAME_HANDLER(CmNotImplemented)),
    FRAME_COMMAND(CM_NOT_IMPLEMENTED_3008, FRAME_HANDLER(CmNotImplemented)),
    FRAME_COMMAND(CM_NOT_IMPLEMENTED_3009, FRAME_HANDLER(CmNotImplemented)),
    FRAME_COMMAND(CM_CHOOSE_TRUE_TYPE_FONT, FRAME_HANDLER(CmChooseTrueTypeFont)),
    FRAME_COMMAND(CM_TEXT_COLOR, FRAME_HANDLER(CmTextColor)),
    FRAME_COMMAND(CM_TEXT_BACKGROUND_COLOR, FRAME_HANDLER(CmTextBackgroundColor)),
    FRAME_COMMAND(CM_TEXT_NORMAL, FRAME_HANDLER(CmTextNormal)),
    FRAME_COMMAND(CM_TEXT_OPAQUE, FRAME_HANDLER(CmTextOpaque)),
    FRAME_COMMAND(CM_TEXT_TRANSPARENT, FRAME_HANDLER(CmTextTransparent)),
    FRAME_COMMAND(CM_TEXT_SIZE, FRAME_HANDLER(CmTextSize)),

    // Help menu.
    FRAME_COMMAND(CM_HELP_CONTENTS, FRAME_HANDLER(CmHelpContents)),
    FRAME_COMMAND(CM_USER_GUIDE, FRAME_HANDLER(CmUserGuide)),
    FRAME_COMMAND(CM_WEB_PRODUCT_FAMILY, FRAME_HANDLER(CmWebProductFamily)),
    FRAME_COMMAND(CM_WEB_DOWNLOADS, FRAME_HANDLER(CmWebDownloads)),
    FRAME_COMMAND(CM_WEB_SUPPORT, FRAME_HANDLER(CmWebSupport)),
    FRAME_COMMAND(CM_WEB_PRODUCTS, FRAME_HANDLER(CmWebProducts)),
    FRAME_COMMAND(CM_WEB_DATA_SHEETS, FRAME_HANDLER(CmWebDataSheets)),
    FRAME_COMMAND(CM_WEB_HOME, FRAME_HANDLER(CmWebHome)),
    FRAME_COMMAND(CM_ABOUT, FRAME_HANDLER(CmAbout)),

    // Tools menu.
    FRAME_COMMAND(CM_AUTO_CORRECT_TAGS, FRAME_HANDLER(CmAutoCorrectTags)),
    FRAME_COMMAND(CM_NO_OPERATION_342, FRAME_HANDLER(NoOperation)),
    FRAME_COMMAND(CM_REGENERATE_SCANNER_TAGS, FRAME_HANDLER(CmRegenerateScannerTags)),
    FRAME_COMMAND(CM_CREATE_RECIPE_FILE, FRAME_HANDLER(CmCreateRecipeFile)),
    FRAME_COMMAND(CM_VALIDATE_RECIPE_FILE, FRAME_HANDLER(CmValidateRecipeFile)),
    FRAME_COMMAND(CM_EDIT_RECIPE_FILE, FRAME_HANDLER(CmEditRecipeFile)),
    FRAME_COMMAND(CM_CONVERT_TREND_FILES, FRAME_HANDLER(CmConvertTrendFiles)),
    FRAME_COMMAND(CM_LAUNCH_TAG_VIEW, FRAME_HANDLER(CmLaunchTagView)),
    FRAME_COMMAND(CM_LAUNCH_LOG_READER, FRAME_HANDLER(CmLaunchLogReader)),

    // View menu.
    FRAME_COMMAND(CM_TOGGLE_MENU_BAR, FRAME_HANDLER(CmToggleMenuBar)),
    FRAME_COMMAND(CM_NOT_IMPLEMENTED_502, FRAME_HANDLER(CmNotImplemented)),
    FRAME_COMMAND(CM_TOGGLE_TOOLBOX, FRAME_HANDLER(CmToggleToolbox)),
    FRAME_COMMAND(CM_CONFIGURE_GRID, FRAME_HANDLER(CmConfigureGrid)),
    FRAME_COMMAND(CM_NORMAL_SCALE, FRAME_HANDLER(CmNormalScale)),
    FRAME_COMMAND(CM_ZOOM_TOOL, FRAME_HANDLER(CmZoomTool)),
    FRAME_COMMAND(CM_TOGGLE_GRID, FRAME_HANDLER(CmToggleGrid)),
    FRAME_COMMAND(CM_TOGGLE_SNAP, FRAME_HANDLER(CmToggleSnap)),
    FRAME_COMMAND(CM_REDRAW, FRAME_HANDLER(CmRedraw)),
    FRAME_COMMAND(CM_RESET_DIALOG_POSITIONS, FRAME_HANDLER(CmResetDialogPositions)),
    FRAME_COMMAND(CM_DYNAMIC_ATTRIBUTE_REPORT, FRAME_HANDLER(CmDynamicAttributeReport)),
    FRAME_COMMAND(CM_FIND_TAG, FRAME_HANDLER(CmFindTag)),
    FRAME_COMMAND(CM_SET_TRANSPARENCY, FRAME_HANDLER(CmSetTransparency)),
    FRAME_COMMAND(CM_ARRANGE_Z_ORDER, FRAME_HANDLER(CmArrangeZOrder)),

    // Window menu.
    FRAME_COMMAND(CM_NEW_WINDOW, FRAME_HANDLER(CmNewWindow)),
    FRAME_COMMAND(CM_OPEN_WINDOW, FRAME_HANDLER(CmOpenWindow)),
    FRAME_COMMAND(CM_NOT_IMPLEMENTED_703, FRAME_HANDLER(CmNotImplemented)),
    FRAME_COMMAND(CM_NOT_IMPLEMENTED_705, FRAME_HANDLER(CmNotImplemented)),
    FRAME_COMMAND(CM_CLOSE_WINDOW, FRAME_HANDLER(CmCloseWindow)),
    FRAME_COMMAND(CM_COPY_WINDOW, FRAME_HANDLER(CmCopyWindow)),
    FRAME_COMMAND(CM_DELETE_WINDOW, FRAME_HANDLER(CmDeleteWindow)),
    FRAME_COMMAND(CM_WINDOW_PROPERTIES, FRAME_HANDLER(CmWindowProperties)),
    FRAME_COMMANDS(CM_NOT_IMPLEMENTED_714, CM_NOT_IMPLEMENTED_715, FRAME_HANDLER(CmNotImplemented)),
};

const owl::TResponseTableEntry TConMainWindow::ResponseTable[] = {
    EV_MESSAGE(WM_INITMENU, EvInitMenu),
    EV_MESSAGE(WM_NCACTIVATE, EvNcActivate),
    EV_MESSAGE(WM_REOPEN_PROJECT, EvReopenProject),
    EV_MESSAGE(WM_OLDER_PROJECT, EvOlderProject),
    EV_MESSAGE(WM_ALARM_POINT_NOTIFY_VALUE, EvAlarmPointValue),
    EV_MESSAGE(WM_ALARM_NOTIFICATION_REQUEST, EvAlarmNotificationRequest),
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

#undef FRAME_RANGE
#undef FRAME_COMMAND
#undef FRAME_COMMANDS
#undef FRAME_HANDLER
#undef FRAME_HANDLER_WITH_ID

// The frame's messages (the common dialogs' help message, registered when
// the frame is made, among them), then its commands, then the base's
// tables.
owl::TDispatcher TConMainWindow::Find(const owl::TEventInfo& info) const
{
    if (const owl::TDispatcher found = SearchEntries(ResponseTable, info))
        return found;
    if (HelpMessageId != 0 && info.Message == HelpMessageId)
        return &owl::dispatch::Raw<TConMainWindow, &TConMainWindow::EvCommonDialogHelp>;
    if (info.Message == WM_COMMAND && info.Msg == 0)
        for (const TCommand& command : Commands)
            if (command.Stage == TCommand::Table && command.Covers(info.Id))
                return command.Handler;
    return TMMIWindow::Find(info);
}

bool TConMainWindow::HandlesCommand(UINT id) const
{
    for (const TCommand& command : Commands)
        if (command.Stage == TCommand::Range && command.Covers(id))
            return true;
    return Find({0, id, WM_COMMAND, MAKEWPARAM(id, 0), 0}) != nullptr;
}

TConMainWindow::TConMainWindow(owl::TWindow* parent, const char* title)
    : TMMIWindow(parent, title, "ConfiguratorMenuBar"),
      DefaultPen(std::make_unique<TMMIPen>(nullptr)),
      DefaultBrush(std::make_unique<TMMIBrush>(nullptr)),
      DefaultTextPen(std::make_unique<TTextPen>(nullptr, nullptr))
{
    SetWindowMenuPosition(WindowMenuPlace);
    SetFirstWindowCommand(CM_FIRST_WINDOW);
    const TMMIIcon icon(0, 0, IconName);
    TGWindow::SetIcon(&icon);
    SetAccelerators("ConfiguratorAccelerators");
    owl::TFrameWindow::SetIcon(IconName);
    Attr().Style |= WS_MAXIMIZE;
    ToolPalette = std::make_unique<TToolBar>(this);
    HelpMessageId = RegisterWindowMessageA("commdlg_help");
    HelpFilePath = FolderOfPath(ModuleFileNameA(*GetModule())) + "\\" + HelpFileName;
    // A new project makes itself the current one; the frame deletes it.
    new TConProject;
    SetEditorFrame(this);
    SetSelectionUndo(this);
    SetEditingDialogs(&EditingDialogRunner);
    SetAttributeEditor(&RunAttributeEditor);
    SetSuperTrendLogListRunner(&RunSuperTrendLogListDialog);
    SetFoundListInstaller([this](TProjectList list, std::unique_ptr<Object> clone) {
        InstallFindTagList(list, std::move(clone));
    });
}

// The window goes first, while it is still this frame's.
TConMainWindow::~TConMainWindow()
{
    Destroy();
    if (EditorFrame() == this)
        SetEditorFrame(nullptr);
    if (GetSelectionUndo() == static_cast<TSelectionUndo*>(this))
        SetSelectionUndo(nullptr);
    if (EditingDialogs() == &EditingDialogRunner)
        SetEditingDialogs(nullptr);
    if (GetAttributeEditor() == &RunAttributeEditor)
        SetAttributeEditor(nullptr);
    SetSuperTrendLogListRunner(nullptr);
    SetFoundListInstaller(nullptr);
    ToolPalette.reset();
    DeleteProject();
    if (const HWND symbolFactory = FindWindowWithTitlePart("Symbol Factory"))
        ::SendMessageA(symbolFactory, WM_COMMAND, SymbolFactoryExit, 0);
}

TConProject* TConMainWindow::Project() const { return dynamic_cast<TConProject*>(CurrentProject); }

bool TConMainWindow::Create()
{
    owl::TWindowAttr& attr = Attr();
    for (const auto& [id, field] : {std::pair{IDS_REG_X, &attr.X}, std::pair{IDS_REG_Y, &attr.Y},
                                    std::pair{IDS_REG_WIDTH, &attr.W},
                                    std::pair{IDS_REG_HEIGHT, &attr.H}}) {
        DWORD value = 0;
        if (StartupKey.ReadDword(id, &value))
            *field = int(value);
    }
    return TMMIWindow::Create();
}

void TConMainWindow::GetWindowClass(WNDCLASSA& windowClass) const
{
    TMMIWindow::GetWindowClass(windowClass);
    windowClass.hIcon = LoadIconA(*GetModule(), IconName);
}

void TConMainWindow::SetupWindow()
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
    SetHelpOpen(0);
    TMMIWindow::SetupWindow();
    SetMainFrameHandle(Handle);
    DWORD reload = 1;
    if (StartupKey.ReadDword(IDS_REG_RELOAD_PREVIOUS, &reload))
        ReloadPrevious = int(reload);
    if (reload != 0 || ProgramArguments().size() == 1)
        PostMessageA(Handle, WM_REOPEN_PROJECT, 0, 0);
    else
        DropProject();
}

void TConMainWindow::EvDestroy()
{
    if (MainFrameHandle() == Handle)
        SetMainFrameHandle(nullptr);
    TMMIWindow::EvDestroy();
}

LRESULT TConMainWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    const owl::TEventInfo info = {0, id, WM_COMMAND, MAKEWPARAM(id, notifyCode),
                                  reinterpret_cast<LPARAM>(control)};
    for (const TCommand& command : Commands)
        if (command.Stage == TCommand::Range && command.Covers(id))
            command.Handler(*this, info);
    return TMMIWindow::EvCommand(id, control, notifyCode);
}

// The menu state afresh from the frame, its active draw window and its
// project, then the Window menu's list of open windows.
LRESULT TConMainWindow::EvInitMenu(WPARAM menuBar, LPARAM)
{
    const HMENU menu = reinterpret_cast<HMENU>(menuBar);
    std::optional<TDrawWindowMenuFacts> window;
    if (ActiveDrawWindow != nullptr)
        window = DrawWindowMenuFacts(*ActiveDrawWindow);
    std::optional<TProjectMenuFacts> project;
    if (CurrentProject != nullptr) {
        project = ProjectMenuFacts(*CurrentProject);
        UpdateWindowListMenu(CurrentProject->OpenWindows.get());
    }
    std::optional<TUndoMenuFacts> undo;
    if (UndoManager != nullptr)
        undo = UndoMenuFacts();
    const TFrameMenuInputs inputs = {window ? &*window : nullptr, undo ? &*undo : nullptr,
                                     CopiedAttributes != nullptr,
                                     project ? &*project : nullptr, ActiveDrawWindow};
    const TRecentProjects recent(StartupKey);
    TFrameMenuState([&recent](int position) { return recent.Entry(position); })
        .Update(menu, inputs);
    return 0;
}

// The active draw window's caption follows the frame's.
LRESULT TConMainWindow::EvNcActivate(WPARAM active, LPARAM data)
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->SendMessage(WM_NCACTIVATE, active & 0xFF);
    return DefWindowProcA(Handle, WM_NCACTIVATE, active, data);
}

LRESULT TConMainWindow::EvReopenProject(WPARAM, LPARAM)
{
    ReopenProject();
    return 0;
}

LRESULT TConMainWindow::EvOlderProject(WPARAM, LPARAM)
{
    ProjectUpdatedOnOpen = 1;
    return 0;
}

LRESULT TConMainWindow::EvAlarmPointValue(WPARAM wParam, LPARAM lParam)
{
    ReceiveAlarmPointValueMessage(wParam, lParam);
    return 0;
}

LRESULT TConMainWindow::EvAlarmNotificationRequest(WPARAM, LPARAM lParam)
{
    ReceiveNotificationRequestMessage(lParam);
    return 0;
}

// A project path on the command line that the ANSI code page cannot hold
// is refused, naming it.
void TConMainWindow::ReopenProject()
{
    const std::vector<std::wstring> arguments = ProgramArguments();
    std::string path;
    if (arguments.size() != 1)
        path = StartupKey.ReadText(IDS_REG_PROJECT_NAME);
    else if (!TakeAnsiPath(Handle, arguments.front().c_str(), path)) {
        DropProject();
        return;
    }
    const bool counts =
        !path.empty() && path != TStringResource(IDS_UNTITLED_PROJECT).GetText();
    if (!counts || daskel::TFile(path.c_str()).Exists() == 0) {
        DropProject();
        return;
    }
    DeleteProject();
    if (OpenProjectFile(path)) {
        SetProjectCaption();
        CmSelectTool(CurrentTool);
        ActivateDrawWindow(0, -1);
    } else {
        RefreshMenuBar();
        UpdateCaption(nullptr, nullptr);
    }
}

bool TConMainWindow::OpenProjectFile(const std::string& path)
{
    TConProject* project = new TConProject;
    if (project->Open(path.c_str(), this) != 0)
        return true;
    DeleteProject();
    return false;
}

// The pointer tool is chosen while the project still is (a tool is chosen
// only with one), so that the next project starts with it. The history goes
// before the project: its records may hold the project's graphics.
void TConMainWindow::DeleteProject()
{
    CmSelectTool(CM_TOOL_SELECT);
    ClearUndoHistory();
    ActiveDrawWindow = nullptr;
    delete CurrentProject;
    CurrentProject = nullptr;
    ++ProjectsClosed;
}

void TConMainWindow::DropProject()
{
    DeleteProject();
    RefreshMenuBar();
    UpdateCaption(nullptr, nullptr);
}

void TConMainWindow::SetProjectCaption()
{
    if (CurrentProject != nullptr)
        UpdateCaption(CurrentProject->ProjectFile.get(), nullptr);
}

template <class TAction>
void TConMainWindow::ForEachDrawWindow(TAction action) const
{
    if (CurrentProject == nullptr)
        return;
    const TDrawings& windows = *CurrentProject->Drawings;
    for (int index = 0; index < windows.Count(); ++index)
        if (auto* window = dynamic_cast<TConDrawWindow*>(windows.At(index)))
            action(*window);
}

void TConMainWindow::CmSelectTool(int toolId)
{
    if (CurrentProject == nullptr)
        return;
    bool typing = false;
    ForEachDrawWindow([&typing](TConDrawWindow& window) { typing |= window.IsTypingText(); });
    if (typing)
        return;
    if (toolId < CM_TOOL_FIRST || toolId > CM_TOOL_LAST) {
        ShowNotImplemented(Handle);
        return;
    }
    EnableFrameKeys();
    CurrentTool = toolId;
    if (ToolPalette == nullptr)
        return;
    SetToolEverywhere(toolId);
    if (toolId == CM_TOOL_RESIZE && ActiveDrawWindow != nullptr)
        ConfirmResizeTool();
}

void TConMainWindow::SetToolEverywhere(int toolId)
{
    ToolPalette->SelectTool(toolId);
    ForEachDrawWindow([toolId](TConDrawWindow& window) { window.SetTool(toolId); });
}

void TConMainWindow::HandDefaultToDrawWindows(TDefaultTool tool)
{
    ForEachDrawWindow([this, tool](TConDrawWindow& window) {
        switch (tool) {
            case TDefaultTool::Pen:
                window.SetDefaultPen(DefaultPen.get());
                break;
            case TDefaultTool::Brush:
                window.SetDefaultBrush(DefaultBrush.get());
                break;
            case TDefaultTool::TextPen:
                window.SetDefaultTextPen(DefaultTextPen.get());
                break;
        }
    });
}

// Yes scales the window that was active when the box came up, when it is
// still there and still the active one.
void TConMainWindow::ConfirmResizeTool()
{
    TConDrawWindow* const window = ActiveDrawWindow;
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    const int answer =
        ShowMessageBoxIds(ToolPalette->GetHandle(), IDS_SCALE_WINDOW_PROMPT,
                          IDS_SCALE_WINDOW_CAPTION, MB_YESNO | MB_TASKMODAL | MB_SYSTEMMODAL);
    if (answer == IDYES) {
        if (window != nullptr && kept.StillValid() && ActiveDrawWindow == window)
            window->SetScaleWithWindow(true);
        return;
    }
    CurrentTool = CM_TOOL_SELECT;
    SetToolEverywhere(CM_TOOL_SELECT);
}

void TConMainWindow::ActivateFirstVisible()
{
    if (CurrentProject == nullptr || CurrentProject->Drawings->Count() == 0)
        return;
    ActiveDrawWindow = dynamic_cast<TConDrawWindow*>(CurrentProject->Drawings->FirstVisible());
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->SendMessage(WM_NCACTIVATE, TRUE);
}

void TConMainWindow::ActivateDrawWindow(int, int windowId)
{
    if (Handle == nullptr)
        return;
    TConDrawWindow* const active = ActiveDrawWindow;
    const bool anyWindow = windowId == -1;
    if (active != nullptr && !anyWindow && windowId != active->GetWindowId()) {
        active->SendMessage(WM_NCACTIVATE, FALSE);
        if (CurrentTool == CM_TOOL_RESIZE) {
            CurrentTool = CM_TOOL_SELECT;
            CmSelectTool(CM_TOOL_SELECT);
            ToolPalette->CloseScalePrompt();
        }
        active->SetTool(CurrentTool);
    }
    if (active != nullptr && anyWindow && (active->IsShownMinimized() || active->IsHidden())) {
        active->SetTool(CurrentTool);
        active->SendMessage(WM_NCACTIVATE, FALSE);
        ActiveDrawWindow = nullptr;
        ActivateFirstVisible();
    } else if (active == nullptr && anyWindow) {
        ActivateFirstVisible();
    }
    if (anyWindow || CurrentProject == nullptr)
        return;
    auto* chosen = dynamic_cast<TConDrawWindow*>(CurrentProject->Drawings->FindById(windowId));
    if (chosen == nullptr) {
        ActiveDrawWindow = nullptr;
        return;
    }
    if (chosen == ActiveDrawWindow)
        return;
    ActiveDrawWindow = chosen;
    chosen->SendMessage(WM_NCACTIVATE, TRUE);
    SetWindowPos(chosen->GetHandle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

void TConMainWindow::CmWindowList(int id)
{
    if (CurrentProject == nullptr || id < CM_FIRST_WINDOW || id > CM_MORE_WINDOWS)
        return;
    TMMIDrawWindow* chosen = nullptr;
    const TKeptAcrossDialog kept(*this);
    if (id == CM_MORE_WINDOWS)
        TOpenWindowListDialog(this, CurrentProject->OpenWindows.get(), &chosen).Execute();
    else
        chosen = CurrentProject->OpenWindows->At(id - CM_FIRST_WINDOW);
    auto* window = dynamic_cast<TConDrawWindow*>(chosen);
    if (window == nullptr || !kept.StillValid())
        return;
    window->OpenWindow(SW_RESTORE, true, false);
    ActivateDrawWindow(0, window->GetWindowId());
}

void TConMainWindow::ShowPaletteSize(int width, int height)
{
    ToolPalette->ShowSize(width, height);
}

void TConMainWindow::ShowPalettePosition(int x, int y)
{
    ToolPalette->ShowPosition(TMMIPoint(x, y));
}

void TConMainWindow::ClearPaletteSize() { ToolPalette->ClearSize(); }

// A palette not created yet has no place to check.
void TConMainWindow::KeepToolboxOnScreen()
{
    if (ToolPalette != nullptr && ToolPalette->GetHandle() != nullptr)
        ToolPalette->KeepOnScreen();
}

void TConMainWindow::MarkAllWindowsModified() { MarkProjectWindowsModified(); }

void TConMainWindow::RefreshMenuBar()
{
    RestoreMenu();
    AdoptMenuBar();
    if (IsMenuBarShown())
        DrawMenuBar(Handle);
    if (ToolPaletteVisible)
        ToolPalette->Show(SW_HIDE);
}

void TConMainWindow::InstallAlternateMenu()
{
    SetMenuDescr(owl::TMenuDescr(IDM_PROJECT_MENU, 1, 6, 0, 0, 1, 1));
    AdoptMenuBar();
    if (IsMenuBarShown())
        DrawMenuBar(Handle);
    if (ToolPaletteVisible)
        ToolPalette->Show(SW_SHOW);
    else
        SetViewItemText(CM_TOGGLE_TOOLBOX, IDS_SHOW_TOOLBOX);
}

void TConMainWindow::RepositionChildWindows(HWND window)
{
    constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    ForEachDrawWindow([](TConDrawWindow& drawWindow) {
        if (drawWindow.IsShownMinimized())
            SetWindowPos(drawWindow.GetHandle(), HWND_TOP, 0, 0, 0, 0, flags);
    });
}

// The help viewer goes first; the frame's settings are written for the
// next start. The palette's place is written only into a key that exists.
bool TConMainWindow::CanClose()
{
    if (!QuerySaveProject())
        return false;
    if (IsHelpOpen())
        HtmlHelpA(nullptr, nullptr, HH_CLOSE_ALL, 0);
    StartupKey.WriteText(IDS_REG_PROJECT_NAME,
                         CurrentProject != nullptr ? CurrentProject->ProjectFile->GetPath() : "");
    const DWORD style = Handle != nullptr ? DWORD(GetWindowLongA(Handle, GWL_STYLE)) : Attr().Style;
    StartupKey.WriteDword(IDS_REG_MAXIMIZED, (style & WS_MAXIMIZE) != 0 ? 1 : 0);
    // The restored place, also of a maximised frame.
    TPlace place = PlaceOf(*this);
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (Handle != nullptr && GetWindowPlacement(Handle, &placement))
        place = PlaceOf(placement.rcNormalPosition);
    for (const auto& [id, value] : {std::pair{IDS_REG_X, place.X}, std::pair{IDS_REG_Y, place.Y},
                                    std::pair{IDS_REG_WIDTH, place.W},
                                    std::pair{IDS_REG_HEIGHT, place.H}})
        StartupKey.WriteDword(id, DWORD(value));
    StartupKey.WriteDword(IDS_REG_RELOAD_PREVIOUS, DWORD(ReloadPrevious));
    const TPlace palette = PlaceOf(*ToolPalette);
    StartupKey.WriteDwordIfOpen("ToolBarX", DWORD(palette.X));
    StartupKey.WriteDwordIfOpen("ToolBarY", DWORD(palette.Y));
    return true;
}

void TConMainWindow::CmNotImplemented() { ShowNotImplemented(Handle); }

template <class TMake>
bool TConMainWindow::Record(bool needsWindow, TLowMemory lowMemory, TMake make)
{
    if (needsWindow && ActiveDrawWindow == nullptr)
        return true;
    try {
        std::unique_ptr<UndoNode> record = make();
        if (UndoManager == nullptr)
            UndoManager = std::make_unique<TUndoManager>(UndoHistoryLimit);
        UndoManager->Add(record.release());
    } catch (const owl::TXOutOfMemory&) {
        return GoOnWithoutRecord(lowMemory);
    } catch (const std::bad_alloc&) {
        return GoOnWithoutRecord(lowMemory);
    }
    return true;
}

template <class TRecord, class... TArgs>
bool TConMainWindow::RecordWithWindow(TLowMemory lowMemory, TArgs... args)
{
    return Record(true, lowMemory, [&] { return std::make_unique<TRecord>(args...); });
}

TConMainWindow::TLowMemory TConMainWindow::LowMemoryAnswer(int ask)
{
    return ask != 0 ? TLowMemory::Ask : TLowMemory::GoOn;
}

bool TConMainWindow::GoOnWithoutRecord(TLowMemory lowMemory)
{
    switch (lowMemory) {
        case TLowMemory::Ask:
            return ShowMessageBoxTextId(GetFocus(), IDS_UNDO_LOW_MEMORY, "Warning",
                                        MB_YESNO | MB_ICONQUESTION)
                == IDYES;
        case TLowMemory::Warn:
            WarnUndoLowMemory();
            return true;
        case TLowMemory::GoOn:
            break;
    }
    return true;
}

void TConMainWindow::RecordInsertUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                                      const char* label)
{
    RecordWithWindow<UndoInsertNode>(TLowMemory::Warn, window, selection, groupFlag, label);
}

bool TConMainWindow::RecordDeleteUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                                      const char* label)
{
    return RecordWithWindow<UndoDeleteNode>(TLowMemory::Ask, window, selection, groupFlag,
                                            label);
}

bool TConMainWindow::RecordAttributeChangeUndo(TConDrawWindow* window, TChosen* selection,
                                               int groupFlag, const char* label, int ask)
{
    return RecordWithWindow<UndoAttributeChangeNode>(LowMemoryAnswer(ask), window, selection,
                                                     groupFlag, label);
}

bool TConMainWindow::RecordSuperTrendChangeUndo(TConDrawWindow* window, TChosen* selection,
                                                const char* label,
                                                std::shared_ptr<TSuperTrendLogSet> convertedLogs)
{
    return RecordWithWindow<UndoSuperTrendChangeNode>(TLowMemory::Ask, window, selection, 1,
                                                      label, convertedLogs);
}

bool TConMainWindow::RecordByCommandUndo(TConDrawWindow* window, TChosen* selection, int command,
                                         int groupFlag, const char* label, TPicture* group,
                                         int ask)
{
    return RecordWithWindow<UndoByCommandNode>(LowMemoryAnswer(ask), window, selection, command,
                                               groupFlag, label, group);
}

bool TConMainWindow::RecordMoveUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                                    const char* label)
{
    return RecordWithWindow<UndoMoveNode>(TLowMemory::Ask, window, selection, groupFlag, label);
}

bool TConMainWindow::RecordAttributeChangeUndo(TChosen* selection, int groupFlag,
                                               const char* label, int ask)
{
    return RecordAttributeChangeUndo(ActiveDrawWindow, selection, groupFlag, label, ask);
}

bool TConMainWindow::RecordRTSetupUndo(const TRunTimeSetup* setup, const char* label)
{
    return RecordWithWindow<UndoRTSetupNode>(TLowMemory::Ask, setup, label);
}

bool TConMainWindow::RecordRefreshTimeUndo(const TRefreshTimeList* list, const char* label)
{
    return RecordWithWindow<UndoRefreshTimeNode>(TLowMemory::Ask, list, label);
}

bool TConMainWindow::RecordAlarmPointDBUndo(const TAlarmPointDataBase* database,
                                            const char* label)
{
    return RecordWithWindow<UndoAlarmPointDBNode>(TLowMemory::Ask, database, label);
}

bool TConMainWindow::RecordControllersUndo(const TControllerList* list, const char* label)
{
    return RecordWithWindow<UndoControllersNode>(TLowMemory::Ask, list, label);
}

bool TConMainWindow::RecordAlarmingSetupUndo(const TAlarmingSetup* setup, const char* label)
{
    return RecordWithWindow<UndoAlarmingSetupNode>(TLowMemory::Ask, setup, label);
}

bool TConMainWindow::RecordHistoricLogUndo(const THistoricLogList* list, const char* label)
{
    return RecordWithWindow<UndoHistoricLogNode>(TLowMemory::Ask, list, label);
}

bool TConMainWindow::RecordEventLogUndo(const TEventMessageLog* log, const char* label)
{
    return RecordWithWindow<UndoEventLogNode>(TLowMemory::Ask, log, label);
}

bool TConMainWindow::RecordAppManagerUndo(const TAppMangList* list, const char* label)
{
    return RecordWithWindow<UndoAppManagerNode>(TLowMemory::Ask, list, label);
}

bool TConMainWindow::RecordSoundListUndo(const TSoundList* list, const char* label)
{
    return RecordWithWindow<UndoSoundListNode>(TLowMemory::Ask, list, label);
}

bool TConMainWindow::RecordWindowManagerUndo(const TWindowManagerList* list, const char* label)
{
    return RecordWithWindow<UndoWindowManagerNode>(TLowMemory::Ask, list, label);
}

bool TConMainWindow::RecordRecipeManagerUndo(const TRecipeManagerList* list, const char* label)
{
    return RecordWithWindow<UndoRecipeManagerNode>(TLowMemory::Ask, list, label);
}

bool TConMainWindow::RecordSTRemoteLoggingUndo(const TVantikString* computerName,
                                               int useLocalMachine, const char* label)
{
    return RecordWithWindow<UndoSTRemoteLoggingNode>(TLowMemory::Ask, computerName, useLocalMachine, label);
}

// The copy is made inside the record, so that memory running short for it
// asks as it does for the record itself. The record's allocation comes
// before the copy is handed over (a new expression allocates before it
// evaluates its arguments), so a copy left without a record is deleted
// here.
bool TConMainWindow::RecordSnapshotUndo(const TSnapshotDOMgr* inUse, const char* label)
{
    return Record(false, TLowMemory::Ask, [&] {
        std::unique_ptr<TSnapshotDOMgr> copy(inUse->Clone());
        return std::unique_ptr<UndoNode>(new UndoSnapshotNode(copy.release(), label));
    });
}

bool TConMainWindow::RecordWindowStateUndo(TConDrawWindow* window, int command, const char* label)
{
    return Record(false, TLowMemory::Ask,
                  [&] { return std::make_unique<UndoWindowStateNode>(window, command, label); });
}

bool TConMainWindow::RecordOpenCloseUndo(const std::vector<TConDrawWindow*>& windows, int command,
                                         const char* label)
{
    return Record(false, TLowMemory::Ask,
                  [&] { return std::make_unique<UndoOpenCloseNode>(windows, command, label); });
}

bool TConMainWindow::RecordGridUndo(TConDrawWindow* window,
                                    std::unique_ptr<TMMIPoint> formerSpacing, int formerShowGrid,
                                    int formerSnap, const char* label)
{
    return Record(false, TLowMemory::Ask, [&] {
        return std::make_unique<UndoConfigureGridNode>(window, std::move(formerSpacing),
                                                       formerShowGrid, formerSnap, label);
    });
}

bool TConMainWindow::RecordOptionsUndo(const TConfigOptions& before, const TConfigOptions& after)
{
    return Record(false, TLowMemory::Ask,
                  [&] { return std::make_unique<UndoConfigOptionsNode>(this, before, after); });
}

bool TConMainWindow::RecordDynamicAttrUndo(TConDrawWindow* window, TGraphic* graphic)
{
    return Record(false, TLowMemory::Ask,
                  [&] { return std::make_unique<UndoDynamicAttrNode>(window, graphic); });
}

bool TConMainWindow::RecordReplaceTagsUndo(const std::vector<TConDrawWindow*>& windows,
                                           const char* label)
{
    return Record(true, TLowMemory::Ask,
                  [&] { return std::make_unique<UndoReplaceTagsNode>(windows, label); });
}

template <class TStep>
void TConMainWindow::StepHistory(TStep step)
{
    if (UndoManager == nullptr)
        return;
    try {
        step(*UndoManager);
    } catch (const owl::TXOutOfMemory&) {
        WarnUndoLowMemory();
    } catch (const std::bad_alloc&) {
        WarnUndoLowMemory();
    }
}

void TConMainWindow::Undo()
{
    if (UndoManager != nullptr && UndoManager->NextUndoReplacesProjectObjects()
        && !OpenProjectListsForChange())
        return;
    StepHistory([](TUndoManager& history) { history.Undo(); });
}

void TConMainWindow::Redo()
{
    if (ActiveDrawWindow == nullptr
        || (UndoManager != nullptr && UndoManager->NextRedoReplacesProjectObjects()
            && !OpenProjectListsForChange()))
        return;
    StepHistory([](TUndoManager& history) { history.Redo(); });
}

void TConMainWindow::DropLastUndo()
{
    if (UndoManager != nullptr)
        UndoManager->DropLast();
}

// A step that cannot be undone (memory ran short) stays, and ends the walk.
void TConMainWindow::UndoStepsAfter(const UndoNode* step)
{
    for (const UndoNode* last = LastUndoStep(); last != nullptr && last != step;) {
        Undo();
        const UndoNode* now = LastUndoStep();
        if (now == last)
            return;
        last = now;
    }
}

void TConMainWindow::ReplaceObjectInUndo(TGraphic* old, TGraphic* replacement)
{
    if (UndoManager != nullptr)
        UndoManager->ReplaceObject(old, replacement);
}

void TConMainWindow::ClearUndoHistory() { UndoManager.reset(); }

TUndoMenuFacts TConMainWindow::UndoMenuFacts() const
{
    TUndoMenuFacts facts;
    facts.Enabled = UndoManager->IsEnabled();
    facts.CanUndo = UndoManager->CanUndo();
    facts.CanRedo = UndoManager->CanRedo();
    if (facts.CanUndo)
        facts.UndoText = UndoManager->GetUndoMenuText();
    if (facts.CanRedo)
        facts.RedoText = UndoManager->GetRedoMenuText();
    return facts;
}
