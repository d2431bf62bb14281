/*
 * Loads one bitmap per picture from the program's resources, owns them until destruction and
 * copies them into an image list on request.
 */
#include "dialogs/network/NetworkPictures.h"

#include "owl/Module.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

TNetworkPictures::TNetworkPictures()
{
    const char* const names[Count] = {IDB_NETWORK_GROUP, IDB_NETWORK_COMPUTER,
                                      IDB_NETWORK_DIRECTORY};
    for (int i = 0; i < Count; ++i)
        Bitmaps[i] = LoadBitmapA(owl::TModule::Program(), names[i]);
}

TNetworkPictures::~TNetworkPictures()
{
    for (HBITMAP bitmap : Bitmaps)
        if (bitmap != nullptr)
            DeleteObject(bitmap);
}

// The pictures are drawn on white and shown as they are, without a mask.
HIMAGELIST TNetworkPictures::MakeImageList() const
{
    const HIMAGELIST images = ImageList_Create(Width, Height, ILC_COLOR24, Count, 0);
    // Added in array order, so a picture's index in the list is its index in Bitmaps; the list
    // holds copies and is the caller's to destroy.
    for (HBITMAP bitmap : Bitmaps)
        ImageList_Add(images, bitmap, nullptr);
    return images;
}
