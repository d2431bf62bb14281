// The draw window as a drop target, called through its IDropTarget with a
// small data object of the test's own: what it accepts, what a drop adds
// and selects, and data it must refuse.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "shapes/Metafile.h"

#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <windows.h>

#include <vector>

namespace {

// Counts the releases of a medium that names it as its releaser.
struct CountingReleaser : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(++Releases); }
    int Releases = 0;
};

// Offers text, or a metafile picture (made of one 60 x 40 rectangle, or
// with a null metafile handle), or claims a picture that GetData then fails
// to give after scribbling on the medium.
class TestData : public IDataObject {
  public:
    enum class TOffer { Text, Picture, NullMetafile, FailingGet };
    explicit TestData(TOffer offer) : Offer(offer) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (Offer == TOffer::FailingGet) {
            medium->tymed = TYMED_HGLOBAL;
            medium->hGlobal = nullptr;
            medium->pUnkForRelease = &Releaser;
            return E_UNEXPECTED;
        }
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        HMETAFILE metafile = nullptr;
        if (Offer == TOffer::Picture) {
            HDC dc = CreateMetaFileA(nullptr);
            Rectangle(dc, 0, 0, 60, 40);
            metafile = CloseMetaFile(dc);
        }
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
        auto* picture = static_cast<METAFILEPICT*>(GlobalLock(memory));
        *picture = {MM_ANISOTROPIC, 1587, 1058, metafile};
        GlobalUnlock(memory);
        *medium = {};
        medium->tymed = TYMED_MFPICT;
        medium->hMetaFilePict = memory;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        if (Offer == TOffer::Text)
            return format->cfFormat == CF_TEXT ? S_OK : DV_E_FORMATETC;
        return format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT) != 0
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    TOffer Offer;
    CountingReleaser Releaser;
};

class ConDrawWindowDropTest : public editor_testing::DrawWindowTest {
  protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        Window = MakeWindow(1);
        Target = Window.get();
        Kept = AddRectangles(*Window, 2);
        Window->ClearModified();
    }

    // The window's contents and selection are as the test set them up.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(ContentsOf(*Window), Kept);
        EXPECT_EQ(Window->IsModified(), 0);
    }

    std::unique_ptr<TConDrawWindow> Window;
    IDropTarget* Target = nullptr;
    std::vector<TGraphic*> Kept;
};

TEST_F(ConDrawWindowDropTest, TheWindowIsRegisteredWhileItsHandleLives)
{
    const HWND handle = Window->GetHandle();
    IDropTarget* asked = nullptr;
    EXPECT_EQ(Target->QueryInterface(IID_IDropTarget, reinterpret_cast<void**>(&asked)), S_OK);
    EXPECT_EQ(asked, Target);
    void* other = &asked;
    EXPECT_EQ(Target->QueryInterface(IID_IDataObject, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_NE(GetPropA(handle, "OleDropTargetInterface"), nullptr);
    DestroyWindow(handle);
    EXPECT_EQ(GetPropA(handle, "OleDropTargetInterface"), nullptr);
}

// Text shows the no-drop cursor and is refused again at the drop.
TEST_F(ConDrawWindowDropTest, DataWithoutAPictureIsRefused)
{
    TestData text(TestData::TOffer::Text);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_TRUE(FAILED(Target->DragEnter(&text, 0, {0, 0}, &effect)));
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY;
    EXPECT_TRUE(FAILED(Target->Drop(&text, 0, {0, 0}, &effect)));
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    ExpectUnchanged();
}

// A source that offers only a move still gets a copy; the new metafile is
// then the only selected graphic, on top of the contents, and no undo step
// is recorded.
TEST_F(ConDrawWindowDropTest, DroppedPictureBecomesTheOnlySelectedGraphic)
{
    Select(*Window, Kept);
    TestData picture(TestData::TOffer::Picture);
    DWORD effect = DROPEFFECT_MOVE;
    EXPECT_EQ(Target->DragEnter(&picture, 0, {0, 0}, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Target->Drop(&picture, 0, {0, 0}, &effect), S_OK);

    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    const std::vector<TGraphic*> contents = ContentsOf(*Window);
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_EQ(contents.back()->IsA(), TypeId::TMetafile);
    EXPECT_EQ(SelectionOf(*Window), std::vector<TGraphic*>{contents.back()});
    EXPECT_GT(Window->GetHandles()->GetCount(), 0);
    EXPECT_EQ(Window->IsModified(), 1);
    EXPECT_TRUE(Frame.Recorded.empty());
    EXPECT_EQ(Frame.Activated.back(), 1);
}

// Hostile or broken data: a picture without a metafile cannot be converted,
// and a medium GetData did not fill is not released.
TEST_F(ConDrawWindowDropTest, UnusableDataLeavesTheWindowUnchanged)
{
    TestData nullMetafile(TestData::TOffer::NullMetafile);
    DWORD effect = DROPEFFECT_MOVE;
    const MessageBoxRecorder boxes;
    EXPECT_EQ(Target->Drop(&nullMetafile, 0, {0, 0}, &effect), E_FAIL);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_MOVE));
    ExpectUnchanged();
    EXPECT_EQ(boxes.Calls().size(), 1u) << "the conversion names its failure";

    TestData failing(TestData::TOffer::FailingGet);
    EXPECT_EQ(Target->Drop(&failing, 0, {0, 0}, &effect), E_UNEXPECTED);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(failing.Releaser.Releases, 0);
    ExpectUnchanged();
}

} // namespace
