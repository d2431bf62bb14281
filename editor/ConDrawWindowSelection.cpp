// The draw window's operations on the selection through the clipboard and
// symbol files, selecting everything, the position lock, and the two
// repairs that pasted graphics need: their tags re-linked to this project's
// control engines and their window-owned controls bound to this window.

#include "editor/ConDrawWindow.h"

#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "editor/EditingDialogs.h"
#include "editor/EditorFrame.h"
#include "editor/PortBinding.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Clipboard.h"
#include "graphics/port/Port.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/graphics/ClipboardStringIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// For-each callback of the symbol-file paste: the graphic becomes the last
// member of the contents, whose bounds the paste recomputes once at its end.
void AppendToContents(TGraphic* graphic, void* contents)
{
    static_cast<TPicture*>(contents)->Append(graphic);
}

constexpr int PasteMode = 0;
constexpr int DuplicateOffset = 8;
// The questions about a pasted tag's engine: none of this project's engines
// has its id or its name, or one has its id under another name.
constexpr int EngineNotFoundMessage = 7400;
constexpr int EngineIdMismatchMessage = 7401;

// The engines of pasted tags resolved during one re-linking: the answer for
// an engine is taken again for every further tag of that engine, so that
// the user is asked once per engine.
class TTagRelinker {
  public:
    TTagRelinker(owl::TWindow* owner, const TControllerList* engines)
        : Owner(owner), Engines(engines)
    {}

    // The tag and the further tags of the attributes that have them.
    void RelinkAttribute(TDynamicAttr* attribute)
    {
        Relink(attribute->GetTag());
        if (auto* upload = dynamic_cast<TDynAttrUploadRecipe*>(attribute)) {
            Relink(upload->formatNameTag.get());
            Relink(upload->destNameTag.get());
        } else if (auto* download = dynamic_cast<TDynAttrDownloadRecipe*>(attribute)) {
            Relink(download->nameTag.get());
        } else if (auto* application = dynamic_cast<TDynAttrApplication*>(attribute)) {
            Relink(application->appendTag.get());
        }
    }

  private:
    // What one engine of pasted tags became; TargetId -1 keeps the tags'
    // engine as it is.
    struct TMapping {
        int SourceId;
        std::string SourceName;
        int TargetId;
        std::string TargetName;
    };

    // Only control-engine tags bound to an engine are touched.
    void Relink(TTag* tag)
    {
        auto* engineTag = dynamic_cast<TQuelan200Tag*>(tag);
        if (engineTag == nullptr || engineTag->engineId == TController::NoId)
            return;
        const int id = engineTag->engineId;
        const std::string name = engineTag->GetEngineName();
        const TController* byId = Engines != nullptr ? Engines->FindById(id) : nullptr;
        const TController* byName =
            Engines != nullptr ? Engines->FindByName(name.c_str()) : nullptr;
        if (byId != nullptr && byName == byId)
            return;
        if (byId != nullptr) {
            if (const TMapping* known =
                    Find([&name](const TMapping& m) { return m.SourceName == name; }))
                Apply(*engineTag, *known);
            else
                Ask(*engineTag, EngineIdMismatchMessage);
        } else if (byName != nullptr) {
            engineTag->engineId = byName->GetId();
        } else if (const TMapping* known =
                       Find([id](const TMapping& m) { return m.SourceId == id; })) {
            Apply(*engineTag, *known);
        } else {
            Ask(*engineTag, EngineNotFoundMessage);
        }
    }

    template <class Match>
    const TMapping* Find(Match match) const
    {
        for (const TMapping& mapping : Mappings)
            if (match(mapping))
                return &mapping;
        return nullptr;
    }

    static void Apply(TQuelan200Tag& tag, const TMapping& mapping)
    {
        if (mapping.TargetId == TController::NoId)
            return;
        tag.engineId = mapping.TargetId;
        tag.SetEngineName(mapping.TargetName.c_str());
    }

    // Without the dialogs nobody can answer: the tags keep their engine.
    void Ask(TQuelan200Tag& tag, int messageId)
    {
        TMapping mapping{tag.engineId, tag.GetEngineName(), TController::NoId, {}};
        TEngineChoice choice;
        TEditingDialogs* dialogs = EditingDialogs();
        if (dialogs != nullptr
            && dialogs->ChooseEngine(Owner, mapping.SourceName.c_str(), messageId, choice)) {
            mapping.TargetId = choice.Id;
            mapping.TargetName = choice.Name;
        }
        Mappings.push_back(mapping);
        Apply(tag, mapping);
    }

    owl::TWindow* Owner;
    const TControllerList* Engines;
    std::vector<TMapping> Mappings;
};

} // namespace

void TConDrawWindow::CutSelection()
{
    CopySelection();
    DeleteSelection();
    SetModified();
}

void TConDrawWindow::CopySelection()
{
    if (Selection->GetCount() == 0)
        return;
    const TWindowPortBinding binding(*this);
    if (TPort* port = binding.GetPort())
        port->CopyToClipboard(Selection.get());
}

// The pasted graphics come as the selection's members, which then join the
// contents. The read coordinate space is not used: positions are taken as
// this window's units.
void TConDrawWindow::PasteClipboard(int mode)
{
    TGraphSpace space(guPixels, 1);
    const TWindowPortBinding binding(*this);
    TPort* port = binding.GetPort();
    EraseHandles();
    Selection->ForgetAll();
    if (port == nullptr || port->PasteFromClipboard(&space, Selection.get()) == 0) {
        ShowMessageBoxTextId(GetFocus(), IDS_CLIPBOARD_PASTE_REFUSED, ApplicationName(), MB_OK);
        ShowPositionInToolbox(nullptr, Selection.get());
        return;
    }
    if (Selection->GetCount() > 0) {
        if (mode == PasteMode) {
            Selection->CenterAt(VisibleCentre());
            if (SnapToGrid != 0)
                Selection->SnapToGrid(GetGraphSpace());
        } else {
            Selection->MoveBy(TMMIPoint(DuplicateOffset, DuplicateOffset));
        }
        TPicture* contents = GetContents();
        for (TGraphic* graphic : MembersOf(*Selection))
            contents->Add(graphic);
        contents->RecalcBounds();
        RelinkSelectionTags();
        RebindWindowControls();
        ShowPastedSelection();
    }
    ShowPositionInToolbox(nullptr, Selection.get());
}

void TConDrawWindow::DuplicateSelection()
{
    CopySelection();
    PasteClipboard(1);
}

void TConDrawWindow::SelectAll()
{
    SwitchToSelectTool();
    Selection->ForgetAll();
    for (TGraphic* graphic : MembersOf(*GetContents()))
        Selection->Add(graphic);
    ShowSelectionHandles();
    ShowPositionInToolbox(nullptr, Selection.get());
    ActivateInFrame(GetWindowId());
}

void TConDrawWindow::ResetToSelectTool()
{
    SwitchToSelectTool();
    ShowSelectionHandles();
    ShowPositionInToolbox(nullptr, Selection.get());
    ActivateInFrame(GetWindowId());
}

// The frame switches every window, this one included; without a frame the
// window switches itself.
void TConDrawWindow::SwitchToSelectTool()
{
    if (TEditorFrame* frame = EditorFrame())
        frame->CmSelectTool(CM_TOOL_SELECT);
    else
        SetTool(CM_TOOL_SELECT);
}

void TConDrawWindow::ShowSelectionHandles()
{
    if (Selection->GetCount() == 0)
        return;
    EraseHandles();
    UpdateSelectionHandles();
    const TWindowPortBinding binding(*this);
    if (TPort* port = binding.GetPort())
        Handles->Draw(port);
}

void TConDrawWindow::RefreshSelection()
{
    InvalidateSelection();
    ShowSelectionHandles();
}

void TConDrawWindow::RelinkSelectionTags()
{
    TTagRelinker relinker(this, GetControllerList());
    auto relink = [&relinker](TGraphic* graphic) {
        if (const TDynObjInterface* attributes = graphic->GetInterface())
            attributes->ForEachObject(
                [](TDynamicAttr* attribute, void* user) {
                    static_cast<TTagRelinker*>(user)->RelinkAttribute(attribute);
                },
                &relinker);
    };
    for (TGraphic* graphic : MembersOf(*Selection))
        VisitSelfAndMembers(graphic, relink);
}

void TConDrawWindow::RebindWindowControls()
{
    for (TGraphic* graphic : MembersOf(*GetContents())) {
        BindControlsToWindow(graphic, this);
        BindPicturesToWindow(graphic, this);
    }
}

void TConDrawWindow::CopySelectionToFile(owl::opstream& os)
{
    if (Selection->GetCount() > 0)
        os << static_cast<const TChosen*>(Selection.get());
}

// The group is read whole before anything changes, so that a stream that
// fails or throws leaves the window as it was. The read group hands its
// graphics to the selection and is deleted without them.
bool TConDrawWindow::PasteFromFile(owl::ipstream& is)
{
    std::unique_ptr<TSubpicture> group;
    try {
        TSubpicture* read = nullptr;
        is >> read;
        group.reset(read);
    } catch (const std::exception&) {
        return false;
    }
    if (!group || is.Fail() || group->GetCount() == 0)
        return false;
    StartNewSelection();
    Selection->Assign(group.get());
    group->ForgetAll();
    Selection->CenterAt(VisibleCentre());
    Selection->ForEach(&AppendToContents, GetContents());
    for (TGraphic* graphic : MembersOf(*Selection)) {
        BindControlsToWindow(graphic, this);
        BindPicturesToWindow(graphic, this);
    }
    FinishNewSelection();
    return true;
}

void TConDrawWindow::StartNewSelection()
{
    EraseHandles();
    Handles->SetPrototypeA(nullptr);
    Selection->ForgetAll();
}

void TConDrawWindow::FinishNewSelection()
{
    GetContents()->RecalcBounds();
    Selection->RecalcBounds();
    RelinkSelectionTags();
    ShowPastedSelection();
    ShowPositionInToolbox(nullptr, Selection.get());
}

// The newly pasted selection: the window is modified and active, and the
// selection and its new handles are repainted.
void TConDrawWindow::ShowPastedSelection()
{
    SetModified();
    UpdateSelectionHandles();
    {
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort()) {
            TMathRect handleArea;
            Handles->GetBounds(handleArea);
            Selection->Invalidate(port);
            port->InvalidateArea(&handleArea, 1);
        }
    }
    ActivateInFrame(GetWindowId());
}

// The centre of the client area in window units, the device centre's
// halves rounded toward zero.
TMMIPoint TConDrawWindow::VisibleCentre() const
{
    RECT client = {};
    if (Handle != nullptr)
        GetClientRect(Handle, &client);
    const TMMIPoint device(client.right / 2, client.bottom / 2);
    TMMIPoint centre;
    GetGraphSpace()->DeviceToLogical(&device, centre);
    return centre;
}

void TConDrawWindow::LockSelectionPosition()
{
    for (TGraphic* graphic : MembersOf(*Selection))
        graphic->SetLocked(1);
}

void TConDrawWindow::UnlockSelectionPosition()
{
    for (TGraphic* graphic : MembersOf(*Selection))
        graphic->SetLocked(0);
}
