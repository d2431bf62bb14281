#pragma once
// The 16 x 14 pictures of the network browsers, loaded from the program's
// resources for the life of the object: "group" (a domain or workgroup),
// "computer" and "Directory" (a share or folder).

#include <windows.h>

#include <commctrl.h>

class TNetworkPictures {
  public:
    static constexpr int Width = 16;
    static constexpr int Height = 14;
    // Their indexes, also in the image list.
    enum TPicture { Group = 0, Computer = 1, Directory = 2, Count = 3 };

    TNetworkPictures();
    ~TNetworkPictures();
    TNetworkPictures(const TNetworkPictures&) = delete;
    TNetworkPictures& operator=(const TNetworkPictures&) = delete;

    HBITMAP Get(TPicture picture) const { return Bitmaps[picture]; }
    // A new image list of the three in their order; the caller destroys it.
    HIMAGELIST MakeImageList() const;

  private:
    HBITMAP Bitmaps[Count] = {};
};
