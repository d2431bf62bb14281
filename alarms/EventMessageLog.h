#pragma once
// The project's event log: the settings of the event log file ("EVENTLOG")
// and a setting word, which the project stores, and, while a project runs,
// the subscriber that receives every event of the event manager, shows it
// in the event message window and appends it to the event log file.

#include "dynattr/DynamicObject.h"
#include "foundation/text/VantikString.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TEventTag;
class TFileAccess;
class THugeBufferW;
class TProjectContext;

// The event message window of the run-time program, as the log uses it.
class TEventMessageWindow {
  public:
    virtual ~TEventMessageWindow() = default;
    // Appends a line to the window.
    virtual void AddMessage(const wchar_t* text) = 0;
    // The window, which the log shows, places and hides.
    virtual HWND GetHandle() const = 0;
};

class TEventMessageLog : public TDynamicObject {
  public:
    // The dynamic-object part, the log file as an object pointer, then the
    // setting word.
    class Streamer : public owl::TStreamerFor<TEventMessageLog> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The longest event text taken from an event's source.
    static constexpr int EventTextCapacity = 2048;

    // A log file named "EVENTLOG", the setting word 1, nothing bound.
    TEventMessageLog();
    // No log file, for the stream to fill; nothing bound.
    explicit TEventMessageLog(owl::streamable_init);
    // Ends the subscription and hides the message window.
    ~TEventMessageLog() override;

    TEventMessageLog* Clone() const override;
    int IsA() const override { return TypeId::TEventMessageLog; }
    const char* NameOf() const override { return "TEventMessageLog"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;
    // Takes the dynamic-object part, the log-file settings and the setting
    // word; null changes nothing.
    void CopyFrom(const TEventMessageLog* source);

    // Never null.
    TFileAccess& GetLogFile() const { return *LogFile; }
    std::int32_t GetSettingWord() const { return SettingWord; }
    void SetSettingWord(std::int32_t value) { SettingWord = value; }

    // The report: the title, whether the log file is enabled and, when it
    // is, the log file's section.
    void WriteReport(THugeBufferW& report) const;

    // Run time.

    // When a message window is bound: shows it and places it below the
    // topmost windows, where it is.
    virtual void ShowMessageWindow();
    // Binds the window (null for none) and the project, subscribes to every
    // event of the program's event manager (when there is one) and names the
    // log file: an empty log path gives the project file's name with the
    // extension MSG, any other the folder's EVENTLOG.MSG. A subscription
    // made before ends first.
    virtual void Start(TEventMessageWindow* window, TProjectContext* project);
    // Ends any subscription and unbinds the window and the project; the next
    // event is the first again.
    virtual void ResetRunTimeState();

    // One event: its name goes to the window and, when the log file is
    // enabled, behind a time stamp into the file. A source that is no event
    // tag names no text.
    void OnTagValue(TTag* source, TValue value, int kind, int transaction,
                    const FILETIME* timeStamp) override;
    // Logs FirstText followed by SecondText as an event is logged, without
    // a line feed after a carriage-return delimiter.
    void LogText();

    bool IsSubscribed() const { return Subscribed != 0; }
    // 1 until the first event arrives.
    int IsWaitingForFirstEvent() const { return WaitingForFirstEvent; }

    TVantikString FirstText{16};
    TVantikString SecondText{16};

  private:
    // The window and, when the file is enabled, the file get the text; the
    // line feed after a carriage-return delimiter is the event's form.
    void Log(const wchar_t* text, bool lineFeedAfterReturn, int lineCapacity);
    void Unsubscribe();

    std::int32_t SettingWord = 1;
    std::unique_ptr<TFileAccess> LogFile;
    TEventMessageWindow* MessageWindow = nullptr;
    TProjectContext* Project = nullptr;
    std::int32_t SubscriptionId = 0;
    std::int32_t SubscriptionKind = 0;
    std::unique_ptr<TEventTag> EventFilter;
    std::int32_t Subscribed = 0;
    unsigned char WaitingForFirstEvent = 1;
};
