// The pages of GraphicDynamicAttributesDlg: each attribute kind's editor,
// made as a child page to the right of the lists, on a working attribute
// that the dialog owns; applying a page puts a copy of its attribute into
// the working container. A kind gets its page from its builder in the
// tables below; a kind without a builder shows no page.
//
// The working attributes are the dialog's own: a clone of the container's
// attribute of the kind (when it is of the editor's class) or a new one.
// Nothing here holds an object of the container, so the container may
// replace or delete its attributes at any time.

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"

#include "dialogs/dynattr/AttributeInstall.h"
#include "dialogs/dynattr/DynAttrAlarmPointDialog.h"
#include "dialogs/dynattr/DynAttrApplicationDialog.h"
#include "dialogs/dynattr/DynAttrColorDialog.h"
#include "dialogs/dynattr/DynAttrIContStatDialog.h"
#include "dialogs/dynattr/DynAttrPopWindowDialog.h"
#include "dialogs/dynattr/DynAttrPositionDialog.h"
#include "dialogs/dynattr/DynAttrReadClearDialog.h"
#include "dialogs/dynattr/DynAttrRotateDialog.h"
#include "dialogs/dynattr/DynAttrScriptDialog.h"
#include "dialogs/dynattr/DynAttrSendDataDialog.h"
#include "dialogs/dynattr/DynAttrSendDiscreteDialog.h"
#include "dialogs/dynattr/DynAttrSendStringDialog.h"
#include "dialogs/dynattr/DynAttrSizeDialog.h"
#include "dialogs/dynattr/DynAttrTextInDialog.h"
#include "dialogs/dynattr/DynAttrVisibleBlinkDialog.h"
#include "dialogs/recipes/DynAttrDownloadRecipeDialog.h"
#include "dialogs/recipes/DynAttrUploadRecipeDialog.h"
#include "dialogs/tags/DynAttrTagDialog.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrReadClear.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrScript.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "graphics/model/Graphic.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"
#include "ui/DialogLayout.h"

#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where a page stands: this far right of the engine-driven list, and this
// far below the top of that list's label.
constexpr int PageGapX = 8;
constexpr int PageGapY = 12;
constexpr int HelpButton = 9;

using Dialog = GraphicDynamicAttributesDlg;

bool IsConfigured(const TDynamicAttr& attr)
{
    return attr.GetTag() != nullptr && attr.GetTag()->IsConfigured();
}

void ClearEditorModes()
{
    WriteMode = false;
    DiscreteWriteMode = false;
    ReadClearMode = false;
}

} // namespace

// clang-format off
const std::array<Dialog::TEngineBuilder, 14> GraphicDynamicAttributesDlg::EngineBuilders = {
    &Dialog::BuildColorPage,    // Line Color
    &Dialog::BuildColorPage,    // Fill Color
    &Dialog::BuildColorPage,    // Text Color
    &Dialog::BuildVisibleBlinkPage, // Visibility/Blink
    &Dialog::BuildRotatePage,   // Rotate
    &Dialog::BuildSizePage,     // Horizontal Size
    &Dialog::BuildSizePage,     // Vertical Size
    &Dialog::BuildPositionPage, // Horizontal Position
    &Dialog::BuildPositionPage, // Vertical Position
    nullptr, nullptr,           // Horizontal and Vertical Percent Fill: no page
    &Dialog::BuildTextInPage,   // Text In
    &Dialog::BuildAlarmPointPage, // Alarm Point
    &Dialog::BuildContStatPage, // Control Engine Status
};

const std::array<Dialog::TOperatorBuilder, 12> GraphicDynamicAttributesDlg::OperatorBuilders = {
    &Dialog::BuildSliderPage,   // Horizontal Slider
    &Dialog::BuildSliderPage,   // Vertical Slider
    &Dialog::BuildSendDataPage, // Send Value
    // Send Discrete, Send String
    &Dialog::BuildPlainOperatorPage<TDynAttrSendDiscrete, TDynAttrSendDiscreteDialog>,
    &Dialog::BuildPlainOperatorPage<TDynAttrSendString, TDynAttrSendStringDialog>,
    &Dialog::BuildWindowsPage,  // Windows
    nullptr,                    // Alarm Ack: no page
    // Download and Upload Recipe
    &Dialog::BuildPlainOperatorPage<TDynAttrDownloadRecipe, TDynAttrDownloadRecipeDialog>,
    &Dialog::BuildPlainOperatorPage<TDynAttrUploadRecipe, TDynAttrUploadRecipeDialog>,
    &Dialog::BuildApplicationPage, // Launch Application
    // Execute Menu Item
    &Dialog::BuildPlainOperatorPage<TDynAttrScript, TDynAttrScriptDialog>,
    // Read and Clear
    &Dialog::BuildPlainOperatorPage<TDynAttrReadClear, TDynAttrReadClearDialog>,
};
// clang-format on

// Showing a page

void GraphicDynamicAttributesDlg::ShowEnginePage(int row)
{
    const int kind = RowKind(EngineList.GetItemData(row));
    ClearEditorModes();
    if (EngineList.GetStateImage(row) == TAttributeKindList::Blocked) {
        EngineSide = true;
        OperatorSide = false;
        ShowStatus(TStringResource(IDS_GDA_BLOCKED).GetText());
        HideEnginePages();
        HideOperatorPages(false);
        return;
    }
    // The colour editors preview on the graphic's brush.
    Graphic->SaveFillColor();
    CurrentList = EngineList;
    CurrentRow = row;
    if (kind >= 0 && kind < int(EngineBuilders.size()))
        if (const TEngineBuilder build = EngineBuilders[std::size_t(kind)])
            (this->*build)(kind);
}

// Read and Clear shows a value in place of Text In, in the '#' of a text
// label: the user agrees to lose Text In first, and a label needs a '#'.
void GraphicDynamicAttributesDlg::ShowOperatorPage(int row)
{
    ClearEditorModes();
    const int selected = OperatorList.GetNextSelected();
    if (selected < 0)
        return;
    WriteMode = true;
    const LPARAM data = OperatorList.GetItemData(selected);
    const int kind = RowKind(data);
    if (OperatorList.GetStateImage(row) == TAttributeKindList::Blocked) {
        OperatorSide = true;
        EngineSide = false;
        ShowStatus(TStringResource(IDS_GDA_BLOCKED).GetText());
        HideOperatorPages(false);
        HideEnginePages();
        return;
    }
    CurrentList = OperatorList;
    CurrentRow = row;
    const TOperatorBuilder build =
        kind >= 0 && kind < int(OperatorBuilders.size()) ? OperatorBuilders[std::size_t(kind)]
                                                         : nullptr;
    if (build == nullptr)
        return;
    if (kind == SendDiscreteKind)
        DiscreteWriteMode = true;
    if (kind == ReadClearKind) {
        if (Attributes == nullptr
            || !ReadClearMayOpen(Handle, OperatorList, *Attributes, Graphic, ReadClearAgreed))
            return;
        ReadClearMode = true;
    }
    (this->*build)(kind, RowInstance(data));
}

// The builders

void GraphicDynamicAttributesDlg::BuildColorPage(int kind)
{
    BuildEnginePage(
        kind,
        PageEditorOf<TDynAttrColor>([kind] { return std::make_unique<TDynAttrColor>(kind); },
                                    [this, kind](TDynAttrColor& attr) {
                                        return std::make_unique<TDynAttrColorDialog>(
                                            this, attr, TDynAttrColorDialog::CaptionBase + kind);
                                    }));
}

// A GIF picture's page offers the two states a picture can take, as the
// editor the older dialog opens does: the editor reads the flag while its
// window is made, and the flag holds no longer than that.
void GraphicDynamicAttributesDlg::BuildVisibleBlinkPage(int kind)
{
    GifVisibilityMode = Graphic != nullptr && Graphic->GetTypeId() == TypeId::TGIF;
    BuildEnginePage(kind,
                    PageEditorOf<TDynAttrVisibleBlink>(
                        [] { return std::make_unique<TDynAttrVisibleBlink>(); },
                        [this](TDynAttrVisibleBlink& attr) {
                            return std::make_unique<TDynAttrVisibleBlinkDialog>(this, attr);
                        }));
    GifVisibilityMode = false;
}

void GraphicDynamicAttributesDlg::BuildRotatePage(int kind)
{
    BuildEnginePage(kind,
                    PageEditorOf<TDynAttrRotate>([] { return std::make_unique<TDynAttrRotate>(); },
                                                 [this](TDynAttrRotate& attr) {
                                                     return std::make_unique<TDynAttrRotateDialog>(
                                                         this, attr);
                                                 }));
}

void GraphicDynamicAttributesDlg::BuildSizePage(int kind)
{
    BuildEnginePage(
        kind,
        PageEditorOf<TDynAttrSize>([kind] { return std::make_unique<TDynAttrSize>(kind); },
                                   [this, kind](TDynAttrSize& attr) {
                                       return std::make_unique<TDynAttrSizeDialog>(
                                           this, attr, kind == VerticalSizeKind);
                                   }));
}

void GraphicDynamicAttributesDlg::BuildPositionPage(int kind)
{
    const bool vertical = kind == VerticalPositionKind;
    BuildEnginePage(kind,
                    PageEditorOf<TDynAttrPosition>(
                        [kind] { return std::make_unique<TDynAttrPosition>(kind); },
                        [this, vertical](TDynAttrPosition& attr) {
                            return std::make_unique<TDynAttrPositionDialog>(
                                this, attr, vertical,
                                TDynAttrPositionDialog::CaptionFor(false, vertical), false, 0);
                        }));
}

// The slider's editor hides the deadband, and its tag browser greys the
// refresh-group choice.
void GraphicDynamicAttributesDlg::BuildSliderPage(int kind, int instance)
{
    const bool vertical = kind == VerticalSliderKind;
    BuildOperatorPage(kind, instance,
                      PageEditorOf<TDynAttrSlider>(
                          [kind] { return std::make_unique<TDynAttrSlider>(kind); },
                          [this, vertical](TDynAttrSlider& attr) {
                              return std::make_unique<TDynAttrPositionDialog>(
                                  this, attr, vertical,
                                  TDynAttrPositionDialog::CaptionFor(true, vertical), true, 1);
                          }));
}

void GraphicDynamicAttributesDlg::BuildTextInPage(int kind)
{
    BuildEnginePage(kind,
                    PageEditorOf<TDynAttrTextIn>([] { return std::make_unique<TDynAttrTextIn>(); },
                                                 [this](TDynAttrTextIn& attr) {
                                                     return std::make_unique<TDynAttrTextInDialog>(
                                                         this, attr);
                                                 }));
}

// The alarm point and status editors preview on the graphic itself.
void GraphicDynamicAttributesDlg::BuildAlarmPointPage(int kind)
{
    BuildEnginePage(kind,
                    PageEditorOf<TDynAttrAlarmPoint>(
                        [kind] { return std::make_unique<TDynAttrAlarmPoint>(kind); },
                        [this](TDynAttrAlarmPoint& attr) {
                            return std::make_unique<TDynAttrAlarmPointDialog>(this, attr, Graphic);
                        }));
}

void GraphicDynamicAttributesDlg::BuildContStatPage(int kind)
{
    BuildEnginePage(kind,
                    PageEditorOf<TDynAttrInputContStat>(
                        [kind] { return std::make_unique<TDynAttrInputContStat>(kind); },
                        [this](TDynAttrInputContStat& attr) {
                            return std::make_unique<TDynAttrIContStatDialog>(this, attr, Graphic);
                        }));
}

void GraphicDynamicAttributesDlg::BuildSendDataPage(int kind, int instance)
{
    BuildOperatorPage(kind, instance,
                      PageEditorOf<TDynAttrSendData>(
                          [] { return std::make_unique<TDynAttrSendData>(); },
                          [this](TDynAttrSendData& attr) {
                              return std::make_unique<TDynAttrSendDataDialog>(this, attr);
                          }));
}

// The Windows and Launch Application editors work on the project's windows
// and folder: without a project they have no page.
void GraphicDynamicAttributesDlg::BuildWindowsPage(int kind, int instance)
{
    if (Project == nullptr || !Project->Drawings)
        return;
    const TDrawings& windows = *Project->Drawings;
    BuildOperatorPage(
        kind, instance,
        PageEditorOf<TDynAttrPopWindow>([] { return std::make_unique<TDynAttrPopWindow>(); },
                                        [this, &windows](TDynAttrPopWindow& attr) {
                                            return std::make_unique<TDynAttrPopWindowDialog>(
                                                this, attr, windows, false);
                                        }));
}

void GraphicDynamicAttributesDlg::BuildApplicationPage(int kind, int instance)
{
    if (Project == nullptr || !Project->ProjectFile)
        return;
    const daskel::TFile& path = *Project->ProjectFile;
    BuildOperatorPage(kind, instance,
                      PageEditorOf<TDynAttrApplication>(
                          [] { return std::make_unique<TDynAttrApplication>(); },
                          [this, &path](TDynAttrApplication& attr) {
                              return std::make_unique<TDynAttrApplicationDialog>(this, attr, path);
                          }));
}

template <class TAttr, class TEditor>
void GraphicDynamicAttributesDlg::BuildPlainOperatorPage(int kind, int instance)
{
    BuildOperatorPage(
        kind, instance,
        PageEditorOf<TAttr>([] { return std::make_unique<TAttr>(); },
                            [this](TAttr& attr) { return std::make_unique<TEditor>(this, attr); }));
}

std::unique_ptr<TDynamicAttr> GraphicDynamicAttributesDlg::WorkingAttribute(
    std::unique_ptr<TDynamicAttr> kept, const TDynamicAttr* stored, const TPageEditor& editor)
{
    if (kept && editor.IsOwnClass(*kept))
        return kept;
    if (stored != nullptr && editor.IsOwnClass(*stored))
        return std::unique_ptr<TDynamicAttr>(stored->Clone());
    return editor.NewAttribute();
}

std::unique_ptr<TMMIDialog> GraphicDynamicAttributesDlg::NewPage(TDynamicAttr& attribute,
                                                                 const TPageEditor& editor)
{
    std::unique_ptr<TMMIDialog> page = editor.NewEditor(attribute);
    if (!page->CreateWithStyle(PageStyle))
        return nullptr;
    return page;
}

// A kind's page, once made, keeps its edits while other pages are shown.
void GraphicDynamicAttributesDlg::BuildEnginePage(int kind, const TPageEditor& editor)
{
    EngineSide = true;
    OperatorSide = false;
    EngineSideBuilt = true;
    OperatorSideBuilt = false;
    Modified = false;
    TagConfigured = false;
    std::unique_ptr<TDynamicAttr>& working = Working[std::size_t(kind)];
    working = WorkingAttribute(std::move(working),
                               Attributes != nullptr ? Attributes->GetEngineAttr(kind) : nullptr,
                               editor);
    std::unique_ptr<TMMIDialog>& page = Pages[std::size_t(kind)];
    if (!page)
        page = NewPage(*working, editor);
    HideEnginePages();
    HideOperatorPages(true);
    ShowStatus(TStringResource(IDS_GDA_ENGINE_STATUS).GetText()
               + std::string(TStringResource(DynAttrKindStringId(kind)).GetText()));
    TagConfigured = IsConfigured(*working);
    if (page)
        HostPage(*page);
    ::SetFocus(EngineList);
    CurrentEnginePageKind = kind;
}

// The first instance's page keeps its edits like an engine page; so does
// the page of a new instance. An instance the container holds is shown as
// it stands there each time its row is shown: edits not applied to it are
// dropped.
void GraphicDynamicAttributesDlg::BuildOperatorPage(int kind, int instance,
                                                    const TPageEditor& editor)
{
    OperatorSide = true;
    EngineSide = false;
    OperatorSideBuilt = true;
    EngineSideBuilt = false;
    Modified = false;
    TagConfigured = false;
    const TDynamicAttr* stored =
        Attributes != nullptr ? Attributes->GetOperatorAttr(kind, instance) : nullptr;
    TDynamicAttr* working = nullptr;
    TMMIDialog* page = nullptr;
    if (instance == 0 || kind >= InstanceKinds) {
        std::unique_ptr<TDynamicAttr>& first = Working[std::size_t(OperatorPagesAt + kind)];
        first = WorkingAttribute(std::move(first), stored, editor);
        std::unique_ptr<TMMIDialog>& firstPage = Pages[std::size_t(OperatorPagesAt + kind)];
        if (!firstPage)
            firstPage = NewPage(*first, editor);
        working = first.get();
        page = firstPage.get();
    } else {
        TInstances& instances = Instances[std::size_t(kind)];
        const auto at = std::size_t(instance - 1);
        if (instances.Attributes.size() <= at) {
            instances.Attributes.resize(at + 1);
            instances.Pages.resize(at + 1);
        }
        if (stored != nullptr) {
            instances.Pages[at].reset();
            instances.Attributes[at] = WorkingAttribute(nullptr, stored, editor);
        } else {
            instances.Attributes[at] =
                WorkingAttribute(std::move(instances.Attributes[at]), nullptr, editor);
        }
        if (!instances.Pages[at])
            instances.Pages[at] = NewPage(*instances.Attributes[at], editor);
        working = instances.Attributes[at].get();
        page = instances.Pages[at].get();
    }
    TagConfigured = kind < WindowsKind || kind > ExecuteMenuItemKind ? IsConfigured(*working)
                                                                      : stored != nullptr;
    HideOperatorPages(true);
    HideEnginePages();
    ShowStatus(TStringResource(IDS_GDA_OPERATOR_STATUS).GetText()
               + std::string(TStringResource(OperatorAttrKindNameId(kind)).GetText()));
    if (page != nullptr)
        HostPage(*page);
    ::SetFocus(OperatorList);
}

// The page without its own buttons, to the right of the engine-driven list,
// as high as the hidden frame.
void GraphicDynamicAttributesDlg::HostPage(TMMIDialog& page)
{
    SetWindowLongPtrA(page, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    for (const int id : {IDOK, IDCANCEL, HelpButton})
        ::ShowWindow(page.GetDlgItem(id), SW_HIDE);
    const RECT list = RectInParent(EngineList);
    const RECT label = RectInParent(GetDlgItem(IDT_GDA_ENGINE_LABEL));
    const RECT frame = RectInParent(GetDlgItem(IDG_GDA_PAGE_FRAME));
    RECT own = {};
    GetWindowRect(page, &own);
    page.MoveWindow(list.right + PageGapX, label.top + PageGapY, own.right - own.left,
                    frame.bottom - frame.top, true);
    page.Show(SW_SHOW);
    RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void GraphicDynamicAttributesDlg::HideEnginePages()
{
    for (int kind = 0; kind < OperatorPagesAt; ++kind)
        if (const auto& page = Pages[std::size_t(kind)])
            page->Show(SW_HIDE);
}

void GraphicDynamicAttributesDlg::HideOperatorPages(bool instancePagesToo)
{
    for (int i = OperatorPagesAt; i < PageCount; ++i)
        if (const auto& page = Pages[std::size_t(i)])
            page->Show(SW_HIDE);
    if (!instancePagesToo)
        return;
    for (const TInstances& instances : Instances)
        for (const auto& page : instances.Pages)
            if (page)
                page->Show(SW_HIDE);
}

// Applying a page

bool GraphicDynamicAttributesDlg::PageAccepts(TMMIDialog& page)
{
    if (auto* tagPage = dynamic_cast<TDynAttrTagDialog*>(&page))
        tagPage->ApplyFieldText();
    return page.CanClose();
}

void GraphicDynamicAttributesDlg::ApplyCurrentPage()
{
    if (EngineSide || EngineSideBuilt)
        ApplyEnginePage();
    else if (OperatorSide || OperatorSideBuilt)
        ApplyOperatorPage();
}

// A page that refuses its attribute leaves the row an empty box.
void GraphicDynamicAttributesDlg::ApplyEnginePage()
{
    const int row = EngineList.GetNextSelected();
    if (row < 0 || Attributes == nullptr)
        return;
    const int kind = RowKind(EngineList.GetItemData(row));
    TMMIDialog* page = Pages[std::size_t(kind)].get();
    if (page == nullptr || !Working[std::size_t(kind)])
        return;
    if (!PageAccepts(*page)) {
        EngineSide = true;
        MessageBeep(0);
        EngineList.SetStateImage(row, TAttributeKindList::EmptyBox);
        Graphic->RestoreFillColor();
        return;
    }
    ApplyEngineAttribute(kind);
    PendingEngine.erase(AttributeRowData(kind, 0));
    EngineSide = false;
    InvalidateRect(EngineList, nullptr, TRUE);
}

void GraphicDynamicAttributesDlg::ApplyOperatorPage()
{
    const std::optional<TAttributeListPane::TOperatorRow> selected = Pane.SelectedOperatorRow();
    if (!selected)
        return;
    const auto [row, data, kind, instance] = *selected;
    TMMIDialog* page = nullptr;
    const TDynamicAttr* working = nullptr;
    if (instance >= 1 && kind < InstanceKinds) {
        const TInstances& instances = Instances[std::size_t(kind)];
        const auto at = std::size_t(instance - 1);
        if (at < instances.Pages.size()) {
            page = instances.Pages[at].get();
            working = instances.Attributes[at].get();
        }
    } else {
        page = Pages[std::size_t(OperatorPagesAt + kind)].get();
        working = Working[std::size_t(OperatorPagesAt + kind)].get();
    }
    if (page == nullptr || working == nullptr)
        return;
    if (!PageAccepts(*page)) {
        OperatorSide = true;
        MessageBeep(0);
        OperatorList.SetStateImage(row, TAttributeKindList::EmptyBox);
        return;
    }
    PendingOperator.erase(data);
    ApplyOperatorAttribute(*selected);
    OperatorSide = false;
    InvalidateRect(OperatorList, nullptr, TRUE);
}

// Alarm Point takes the place of the colours and Visibility/Blink, Control
// Engine Status that of every other engine-driven attribute.
void GraphicDynamicAttributesDlg::ApplyEngineAttribute(int kind)
{
    std::unique_ptr<TDynamicAttr> copy(Working[std::size_t(kind)]->Clone());
    copy->Enable();
    if (kind == VisibilityBlinkKind)
        GifVisibilityMode = false;
    InstallEngineAttribute(*Attributes, std::move(copy));
    RefreshAttributeStates();
}

// A slider also moves the graphic: it installs a position attribute with
// its settings. A new instance of a kind with several goes after the
// others and its row takes its tag's name.
void GraphicDynamicAttributesDlg::ApplyOperatorAttribute(const TAttributeListPane::TOperatorRow& row)
{
    const int kind = row.Kind;
    const int instance = row.Instance;
    const TDynamicAttr* source = instance >= 1 && kind < InstanceKinds
        ? Instances[std::size_t(kind)].Attributes[std::size_t(instance - 1)].get()
        : Working[std::size_t(OperatorPagesAt + kind)].get();
    std::unique_ptr<TDynamicAttr> copy(source->Clone());
    copy->Enable();
    switch (kind) {
        case HorizontalSliderKind:
        case VerticalSliderKind:
            InstallSlider(*Attributes, std::move(copy));
            break;
        case SendValueKind:
        case SendDiscreteKind:
        case SendStringKind:
            Pane.InstallOperatorCopy(
                row, instance > 0 && Attributes->GetOperatorAttr(kind, instance) == nullptr,
                std::move(copy));
            if (kind == SendDiscreteKind)
                DiscreteWriteMode = false;
            break;
        case AlarmAckKind:
            return;
        case ReadClearKind: {
            ReadClearMode = false;
            if (std::exchange(ReadClearAgreed, false)
                && !RemoveTextInForReadClear(Handle, *Attributes))
                return;
            Attributes->SetOperatorAttr(copy.release());
            break;
        }
        default:
            Attributes->SetOperatorAttr(copy.release());
            break;
    }
    RefreshAttributeStates();
}

void GraphicDynamicAttributesDlg::ForgetInstances(int kind)
{
    const auto first = std::size_t(OperatorPagesAt + kind);
    Pages[first].reset();
    Working[first].reset();
    if (kind < InstanceKinds) {
        TInstances& instances = Instances[std::size_t(kind)];
        instances.Pages.clear();
        instances.Attributes.clear();
    }
    std::erase_if(PendingOperator, [kind](LPARAM data) { return RowKind(data) == kind; });
}

// Page change notices

// An edited page's row shows green with an empty box until its tick
// applies the page.
LRESULT GraphicDynamicAttributesDlg::EvPageChanged(WPARAM, LPARAM)
{
    if (EngineSide || EngineSideBuilt) {
        const int row = EngineList.GetNextSelected();
        if (row < 0)
            return 0;
        PendingEngine.insert(EngineList.GetItemData(row));
        if (TagConfigured || EngineSideBuilt)
            EngineList.SetStateImage(row, TAttributeKindList::EmptyBox);
        InvalidateRect(EngineList, nullptr, TRUE);
    } else if (OperatorSide || OperatorSideBuilt) {
        const int row = OperatorList.GetNextSelected();
        if (row < 0)
            return 0;
        PendingOperator.insert(OperatorList.GetItemData(row));
        if ((TagConfigured || OperatorSideBuilt)
            && OperatorList.GetStateImage(row) != TAttributeKindList::EmptyBox)
            OperatorList.SetStateImage(row, TAttributeKindList::EmptyBox);
        InvalidateRect(OperatorList, nullptr, TRUE);
    }
    return 0;
}

// The pages go; their working attributes stay the dialog's until it ends.
void GraphicDynamicAttributesDlg::ClosePages()
{
    for (auto& page : Pages)
        page.reset();
    for (TInstances& instances : Instances)
        instances.Pages.clear();
}
