// The draw window's picture import: a metafile, JPEG, GIF or PNG file made
// into a picture graphic in the middle of the visible area, the window's
// only selected graphic. The caller records the undo step and tells the
// user when a file is refused.

#include "editor/ConDrawWindow.h"

#include "owl/Except.h"
#include "shapes/Chosen.h"
#include "shapes/GIF.h"
#include "shapes/Jpeg.h"
#include "shapes/Metafile.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"

#include <new>

bool TConDrawWindow::ImportMetafile(const char* path)
{
    return ImportPicture([this, path] { return std::make_unique<TMetafile>(this, path); });
}

bool TConDrawWindow::ImportJpeg(const char* path)
{
    return ImportPicture([this, path] { return std::make_unique<TJpeg>(this, path); });
}

// The GIF and PNG pictures do not throw on a file they cannot decode: they
// stay empty and would draw nothing, so such a file is refused here.
bool TConDrawWindow::ImportGif(const char* path)
{
    return ImportPicture([this, path]() -> std::unique_ptr<TGraphic> {
        auto gif = std::make_unique<TGIF>(this, path);
        if (!gif->IsLoaded())
            return nullptr;
        return gif;
    });
}

bool TConDrawWindow::ImportPng(const char* path)
{
    return ImportPicture([this, path]() -> std::unique_ptr<TGraphic> {
        auto png = std::make_unique<TPNG>(this, path);
        if (png->GetImageWidth() == 0 || png->GetImageHeight() == 0)
            return nullptr;
        return png;
    });
}

bool TConDrawWindow::ImportPicture(const std::function<std::unique_ptr<TGraphic>()>& make)
{
    std::unique_ptr<TGraphic> picture;
    try {
        picture = make();
    } catch (const owl::TXBase&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (picture == nullptr)
        return false;
    StartNewSelection();
    Selection->Add(picture.get());
    Selection->CenterAt(VisibleCentre());
    GetContents()->Add(picture.release());
    FinishNewSelection();
    return true;
}
