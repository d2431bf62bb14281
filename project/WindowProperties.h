#pragma once
// The settings of one project window: name, id, position and size, Windows
// style, frame options, background, grid, runtime options, password, web-page
// options and transparency. It is the first object of each window file.
// Besides the window file, the project INI file keeps each window's position,
// size and visibility in one section per window and program: the
// configurator's section ends in "-CON", the runtime's in "-RT".

#include "foundation/Object.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>
#include <memory>

class TMMIBrush;
class TMMIPoint;

namespace daskel {
class TFile;
}

class TWindowProperties : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TWindowProperties> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Characters a name holds, without its NUL.
    static constexpr int MaxNameLength = 128;
    static constexpr std::uint32_t NoWindowId = 0xFFFFFFFF;
    // WS_CLIPSIBLINGS, WS_VSCROLL and WS_HSCROLL.
    static constexpr std::uint32_t DefaultStyle = 0x04300000;
    enum TWindowStyle : int { Child = 0, Overlay = 1, Popup = 2 };

    TWindowProperties();
    // The embedded strings only, for the stream to fill.
    explicit TWindowProperties(owl::streamable_init);
    ~TWindowProperties() override;
    TWindowProperties(const TWindowProperties&) = delete;
    TWindowProperties& operator=(const TWindowProperties&) = delete;

    // The window's section of the project INI file (the project file's path
    // with the extension "INI"): the window file's extension for letter and
    // WindowId, then suffix. Loading takes what the section holds; nothing
    // happens without the file.
    virtual void LoadIniSettings(char letter, const char* suffix, const daskel::TFile* projectFile);
    // Creates the file when it is missing, then writes the project's name
    // and the window's section.
    virtual void SaveIniSettings(char letter, const char* suffix, const daskel::TFile* projectFile);
    // Deletes the window's section; nothing without the file.
    virtual void RemoveIniSettings(char letter, const char* suffix,
                                   const daskel::TFile* projectFile);
    virtual TWindowProperties* Clone(int withPassword) const;

    int IsA() const override { return TypeId::TWindowProperties; }
    const char* NameOf() const override { return "TWindowProperties"; }
    // Every setting equal, the scrambled password included; HasTrends takes
    // no part.
    bool IsEqual(const Object& other) const override;
    // Copies every setting; the password only with withPassword (else it is
    // emptied). Null changes nothing.
    void CopyFrom(const TWindowProperties* source, int withPassword);

    // The password is kept scrambled. Each answers 1; PasswordMatches 0 for
    // a wrong entry.
    int StorePassword(const TVantikStringW& clear);
    int PasswordMatches(const TVantikStringW& entry) const;
    int UnscramblePassword(TVantikStringW& text) const;
    // The 8-bit form older window files hold.
    int UnscrambleNarrowPassword(TVantikString& text) const;

    // Appends the "Properties:" lines of the window's report to the shared
    // report buffer.
    void Report() const;

    // Takes the text as the name, cut to MaxNameLength characters.
    void SetName(const wchar_t* name);

    wchar_t Name[MaxNameLength + 1] = {};
    std::uint32_t WindowId = NoWindowId;
    std::int32_t Width = 400;
    std::int32_t Height = 400;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    // Windows style bits: WS_VISIBLE is the INI's "Visible", WS_MINIMIZE its
    // "Iconic".
    std::uint32_t Style = DefaultStyle;
    std::int32_t WindowStyle = Child;
    std::int32_t HasCaption = 1;
    std::int32_t Border = 1;
    std::int32_t SizeHandles = 1;
    std::int32_t MinimizeBox = 1;
    std::int32_t SystemMenu = 0;
    std::int32_t MaximizeBox = 0;
    std::unique_ptr<TMMIBrush> Background;
    // Scrambled; empty for none.
    TVantikStringW Password;
    std::int32_t AllowControllerSwitch = 0;
    // The grid spacing.
    std::unique_ptr<TMMIPoint> Grid;
    std::int32_t ViewGrid = 0;
    std::int32_t SnapToGrid = 0;
    // The window holds a trend or SuperTrend.
    std::int32_t HasTrends = 0;
    std::int32_t AlwaysInMemory = 0;
    std::int32_t OpenOnNewAlarms = 0;
    std::int32_t DisableCloseOnAlarms = 0;
    // The page a web window shows, refreshed every RefreshSeconds.
    TVantikString RuntimeUrl{""};
    std::int32_t RefreshSeconds = 0;
    std::int32_t RescaleOnResize = 0;
    std::int32_t ShowScrollBars = 0;
    std::int32_t HideNavigationControls = 0;
    // Opacity, 0 to 255.
    std::int32_t Alpha = 255;
    // Sent for the web page; empty for the default.
    TVantikStringW UserAgent;

  private:
    // The name as the string record a window file holds. The stream knows
    // written objects by address, so the record lives as long as this
    // object rather than only while it is written.
    mutable TVantikStringW NameRecord;
};
