// The draw window as an OLE drop target: a metafile picture dragged from
// another program becomes a metafile graphic of the window, the only one
// selected. Nothing else is accepted, and a drop records no undo step.

#include "editor/ConDrawWindow.h"

#include "editor/PortBinding.h"
#include "shapes/Chosen.h"
#include "shapes/Metafile.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"

#include <exception>

namespace {

// The one format taken: a Windows metafile picture in global memory.
FORMATETC MetafilePictureFormat()
{
    return {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
}

} // namespace

HRESULT STDMETHODCALLTYPE TConDrawWindow::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
        *out = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TConDrawWindow::AddRef() { return 1; }

ULONG STDMETHODCALLTYPE TConDrawWindow::Release() { return 0; }

// The source's offered effects stand for data with a metafile picture.
HRESULT STDMETHODCALLTYPE TConDrawWindow::DragEnter(IDataObject* data, DWORD, POINTL,
                                                    DWORD* effect)
{
    if (data == nullptr || effect == nullptr)
        return E_INVALIDARG;
    FORMATETC format = MetafilePictureFormat();
    const HRESULT offered = data->QueryGetData(&format);
    if (offered == S_OK)
        return S_OK;
    *effect = DROPEFFECT_NONE;
    return FAILED(offered) ? offered : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE TConDrawWindow::DragOver(DWORD, POINTL, DWORD*) { return S_OK; }

HRESULT STDMETHODCALLTYPE TConDrawWindow::DragLeave() { return S_OK; }

// The picture places itself: the keys and the drop point are not used. A
// medium that GetData did not fill is not released; one without a picture,
// or with one that cannot be converted, leaves the window unchanged.
HRESULT STDMETHODCALLTYPE TConDrawWindow::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect)
{
    if (data == nullptr || effect == nullptr)
        return E_INVALIDARG;
    FORMATETC format = MetafilePictureFormat();
    STGMEDIUM medium = {};
    const HRESULT fetched = data->GetData(&format, &medium);
    if (FAILED(fetched)) {
        *effect = DROPEFFECT_NONE;
        return fetched;
    }
    const auto* picture = medium.tymed == TYMED_MFPICT && medium.hMetaFilePict != nullptr
                              ? static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict))
                              : nullptr;
    std::unique_ptr<TGraphic> metafile;
    try {
        metafile = std::make_unique<TMetafile>(this, picture);
    } catch (const std::exception&) {
    }
    if (picture != nullptr)
        GlobalUnlock(medium.hMetaFilePict);
    ReleaseStgMedium(&medium);
    if (metafile == nullptr)
        return E_FAIL;
    *effect = DROPEFFECT_COPY;
    PlaceDroppedMetafile(std::move(metafile));
    SetFocus(Handle);
    return S_OK;
}

void TConDrawWindow::PlaceDroppedMetafile(std::unique_ptr<TGraphic> metafile)
{
    if (Selection->GetCount() > 0) {
        EraseHandles();
        Handles->SetPrototypeA(nullptr);
        Selection->ForgetAll();
    }
    TGraphic* added = metafile.release();
    TPicture* contents = GetContents();
    contents->Add(added);
    Selection->Add(added);
    contents->RecalcBounds();
    Selection->RecalcBounds();
    SetModified();
    UpdateSelectionHandles();
    {
        const TWindowPortBinding binding(*this);
        InvalidateHandleArea(binding.GetPort());
    }
    ShowPositionInToolbox(nullptr, Selection.get());
    ActivateInFrame(GetWindowId());
}
