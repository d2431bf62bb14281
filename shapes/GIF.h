#pragma once
// A GIF picture. It keeps the file's bytes unchanged, stores them whole in the
// window file and decodes them once with GDI+; drawing shows the image's
// active frame. An animated GIF can play its frames straight into its window
// on an animation thread of its own, with the delays the file gives.
//
// The animation thread and the user-interface thread share the image (the
// thread selects the active frame): every use of it holds the image lock.
// Stopping the animation wakes the thread and waits for it to end, so the
// thread never outlives what it uses.

#include "graphics/model/Graphic.h"
#include "shapes/GdiplusImage.h"
#include "shapes/PictureBytes.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class TDrawWindowRef;
class TGifClock;

class TGIF : public TGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TGIF> {
      public:
        using TStreamerFor::TStreamerFor;
        // The graphic as a base part, then the object id, the window id, the
        // byte count and the file's bytes.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Empty, at (0, 0)-(0, 0), without a window.
    TGIF();
    // The picture of the file, centred in the window. A file that cannot be
    // read or decoded leaves an undecoded picture at (0, 0)-(0, 0).
    TGIF(TDrawWindowRef* window, const char* fileName);
    explicit TGIF(owl::streamable_init);
    ~TGIF() override;

    // The graphic part, the window and the bytes; the copy is not decoded
    // and draws nothing until Reload.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TGIF; }
    int HashValue() const override { return 100; }
    const char* GetTypeLabel() const override { return "GIF"; }
    // Animated: visibility and blink only; still: the sizes, the positions
    // and rotation.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // All but Read and Clear and alarm acknowledgement.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    int CanRotate() const override { return 0; }
    // The active frame into the bounds; nothing before the picture is
    // decoded.
    void Draw(TPort* port) override;

    // Sets the window only.
    void SetWindow(TDrawWindowRef* window);
    TDrawWindowRef* GetWindow() const { return Window.Get(); }
    // Decodes the kept bytes again when there is a window; the picture keeps
    // its first corner and takes the decoded size, when the far corner that
    // gives lies within the coordinates' range.
    void Reload();
    // Reads the whole file and decodes it; false when the file cannot be
    // read.
    bool LoadFile(const char* fileName);
    // Keeps the size bytes as the picture's bytes, decodes them and centres
    // the picture in its window; false when the bytes are not a picture
    // GDI+ decodes or their header is refused (shapes/PictureLimits.h).
    bool Load(const void* bytes, std::uint32_t size);
    // Stops the animation and forgets the decoded image.
    void Unload();
    // More than one frame.
    bool IsAnimated() const { return FrameCount > 1; }

    // Starts the animation thread on a decoded picture with a window; false
    // when it is not started (or already runs).
    bool StartAnimation();
    // Wakes the animation thread and waits until it has ended.
    void StopAnimation();
    // The animation thread's entry; the argument is the picture.
    static unsigned __stdcall AnimationThread(void* gif);
    // The clock the animation waits on; null gives the system's. Set it
    // while no animation runs.
    void SetAnimationClock(TGifClock* clock);

    // Whether the animation composes each frame onto the background it
    // captured under the picture: images with alpha.
    bool ComposesFrames() const;
    bool IsLoaded() const { return Loaded != 0; }
    bool IsRunning() const { return Running != 0; }
    int GetImageWidth() const { return ImageWidth; }
    int GetImageHeight() const { return ImageHeight; }
    std::uint32_t GetFrameCount() const { return FrameCount; }
    std::uint32_t GetCurrentFrame() const { return CurrentFrame; }
    // The delays of the frames as the file gives them, in hundredths of a
    // second; fewer than the frames, or none, when the file lacks them.
    const std::vector<std::uint32_t>& GetFrameDelays() const { return FrameDelays; }
    const std::vector<std::uint8_t>& GetData() const { return Data.Bytes(); }

  private:
    // The runtime fields cleared and the stop event made.
    void InitState();
    // Centres a picture of w x h pixels in the window, never left of or
    // above it.
    void Place(int w, int h);
    // Decodes the kept bytes; false when they are refused.
    bool Decode();
    // Decodes the kept bytes when there is a window, then puts the picture's
    // first corner back at (x, y) with the current size; false, the picture
    // not moved there, when its far corner would lie beyond the coordinates'
    // range (corners read from a damaged file).
    bool DecodeAt(int x, int y);
    // The thread's loop: each frame drawn into the window, then its delay.
    void Animate();

    int ImageWidth = 0;
    int ImageHeight = 0;
    std::atomic<std::uint32_t> CurrentFrame = 0;
    std::atomic<int> Running = 0;
    std::atomic<int> StopRequested = 0;
    int Loaded = 0;
    HANDLE Thread = nullptr;
    // Where and how the running animation draws, taken when it starts: the
    // thread reads none of the graphic's fields, which the user-interface
    // thread may change meanwhile.
    struct TAnimationTarget {
        HWND Window = nullptr;
        int X = 0;
        int Y = 0;
        int W = 0;
        int H = 0;
        int Opacity = 255;
    } Animation;
    HANDLE StopEvent = nullptr;
    TGdiplusImage Image;
    std::uint32_t FrameCount = 0;
    std::vector<std::uint32_t> FrameDelays;
    // The window, and its id also while the window is not known.
    TPictureWindowLink Window;
    TPictureBytes Data;
    // Serialises the use of the image by drawing and by the animation.
    mutable std::mutex ImageLock;
    TGifClock* Clock = nullptr;
};
