#pragma once
// A web link area on a screen window: a rectangle carrying a URL, where the
// run-time program shows the page. The configurator paints nothing for it;
// it places, copies, stores and reports it, and edits its URL.

#include "dynattr/DrawWindowSet.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/Thread.h"
#include "shapes/Rectangle.h"

#include <windows.h>

#include <cstdint>

class TURLControl : public TRectangle {
  public:
    // The rectangle part, the owner's window id, the URL (string record),
    // the value word, the flag byte and the text (wide string record). The
    // URL came with "A8.3n" and the value and flag with "A8.6a" in files of
    // the A8 line, with "A9.3n" and "A9.6a" in the A9 line; the text with
    // "A8.6i".
    class Streamer : public owl::TStreamerFor<TURLControl> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The back and forward navigation controls' command ids.
    static constexpr int BackCommand = 100;
    static constexpr int ForwardCommand = 101;

    // No URL and no text; option bit 0x1000 cleared, as every hosted
    // control has it.
    TURLControl(TDrawWindowRef* owner, int x1, int y1, int x2, int y2, int sharedTools);
    explicit TURLControl(owl::streamable_init);

    // A control of the same owner with the graphic part, the URL, the value,
    // the flag and the text of this one.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TURLControl; }
    const char* NameOf() const override { return "TURLControl"; }
    int AcceptsDynamicAttributes() const override { return 0; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    const char* GetTypeLabel() const override { return "URLControl"; }
    int CanRotate() const override { return 0; }
    // The graphic's lines, then the URL.
    void WriteReport() const override;
    // Through the port, which shows nothing for it.
    void DrawShape(TPort* port) override;

    // The graphic part, the owner, the URL, the value, the flag and the
    // text of the source.
    void Assign(const TURLControl& source);
    using TGraphic::Assign;

    void SetOwnerWindow(TDrawWindowRef* owner) { Owner.Set(owner); }
    TDrawWindowRef* GetOwnerWindow() const { return Owner.Get(); }
    // The owner's window id, or the one read when no window matched it.
    int GetOwnerWindowId() const { return Owner.Id(); }

    // Empty when there is none.
    const char* GetURL() const { return URL.GetText(); }
    void SetURL(const char* url) { URL.Assign(url, 0); }

    // What the run-time side keeps with the control; the configurator stores
    // and copies them.
    std::int32_t GetValue() const { return Value; }
    std::uint8_t GetFlag() const { return Flag; }
    const wchar_t* GetText() const { return Text.GetText(); }

    // The run-time side's back and forward controls, null for none.
    void SetNavigationControls(HWND back, HWND forward);
    // Enables or disables the back control for BackCommand, the forward
    // control for any other id, when that control exists.
    void EnableNavigation(int commandId, bool enable);
    void EnableBack(bool enable);
    void EnableForward(bool enable);

  private:
    TDrawWindowLink<TDrawWindowRef> Owner;
    TVantikString URL{""};
    HWND BackControl = nullptr;
    HWND ForwardControl = nullptr;
    std::int32_t Value = 0;
    std::uint8_t Flag = 0;
    TVantikStringW Text;
};

// The run-time side's refresh of a URL control; in the configurator its
// body ends at once and nothing starts it.
class TURLControlRefreshThread : public owl::TThread {
  public:
    explicit TURLControlRefreshThread(TURLControl* control) : Control(control) {}
    ~TURLControlRefreshThread() override = default;
    TURLControl* GetControl() const { return Control; }

  protected:
    int Run() override { return 0; }

  private:
    TURLControl* Control;
};
