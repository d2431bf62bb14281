// Folder listing over the real file system, the box of the last error, and
// the browsers' pictures.

#include "dialogs/network/NetworkBrowsing.h"
#include "dialogs/network/NetworkPictures.h"

#include "foundation/system/SystemMessage.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::Narrow;
using testing_support::TempFolder;

// Only plain folders are listed, never "." and ".." nor files; a folder that
// is not there cannot be searched.
TEST(NetworkBrowsing, SubfoldersListsTheFoldersOfARealFolder)
{
    const TempFolder folder("netsub");
    folder.AddFolder("Recipes");
    folder.AddFolder("Batches");
    folder.AddFile("notes.txt");
    TSubfolders found = Subfolders(folder.Path());
    EXPECT_EQ(found.Error, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(found.Pattern, folder.Path() + "\\*.*");
    std::sort(found.Names.begin(), found.Names.end());
    EXPECT_EQ(found.Names, (std::vector<std::string>{"Batches", "Recipes"}));

    const TSubfolders missing = Subfolders(folder.In("missing"));
    EXPECT_NE(missing.Error, DWORD(ERROR_SUCCESS));
    EXPECT_TRUE(missing.Names.empty());
}

TEST(NetworkBrowsing, ShowLastErrorTextBoxesTheSystemTextWithoutOwner)
{
    for (const DWORD error : {DWORD(ERROR_ACCESS_DENIED), DWORD(ERROR_BAD_NETPATH)}) {
        SCOPED_TRACE(error);
        MessageBoxRecorder boxes;
        SetLastError(error);
        ShowLastErrorText("Network");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const TMessageBoxCall& box = boxes.Calls()[0];
        EXPECT_EQ(box.Owner, nullptr);
        EXPECT_EQ(Narrow(box.Caption), "Network");
        EXPECT_EQ(Narrow(box.Text), SystemMessageText(error));
        EXPECT_EQ(box.Flags, UINT(MB_OK));
    }
}

// The three pictures in their order, each 16 x 14, and the image list the
// tree shows them from.
TEST(NetworkBrowsing, ThePicturesAreSixteenByFourteen)
{
    const TNetworkPictures pictures;
    for (const auto picture :
         {TNetworkPictures::Group, TNetworkPictures::Computer, TNetworkPictures::Directory}) {
        SCOPED_TRACE(picture);
        BITMAP size = {};
        ASSERT_NE(GetObjectA(pictures.Get(picture), sizeof size, &size), 0);
        EXPECT_EQ(size.bmWidth, TNetworkPictures::Width);
        EXPECT_EQ(size.bmHeight, TNetworkPictures::Height);
        EXPECT_EQ(size.bmWidth, 16);
        EXPECT_EQ(size.bmHeight, 14);
    }
    const HIMAGELIST images = pictures.MakeImageList();
    EXPECT_EQ(ImageList_GetImageCount(images), 3);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(images, &width, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 14);
    ImageList_Destroy(images);
}
