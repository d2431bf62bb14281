#pragma once
// The 8-bit log of SuperTrend logging: the settings, file naming, rollover,
// header rule, pruning, retry queue and events of TFileAccess, with records
// and header kept as 8-bit bytes and written to the file as they are.

#include "logs/FileAccess.h"

class THugeBuffer;

class TFileAccessA : public TFileAccess {
  public:
    // Registered as "TFileAccessA"; the record is TFileAccess's, with the
    // subfolder fields only from "A8.6d" on.
    class Streamer : public owl::TStreamerFor<TFileAccessA> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    explicit TFileAccessA(const TVantikString* name);
    explicit TFileAccessA(owl::streamable_init);
    ~TFileAccessA() override;

    TFileAccess* Clone() const override;
    const char* NameOf() const override { return "TFileAccessA"; }
    // Every stored setting equal, and the session's relative directory (see
    // TFileAccess).
    bool IsEqual(const Object& other) const override;

    // Appends the record's bytes and a line end.
    void WriteLine(const THugeBuffer* record, TTimeDate* now, TProjectContext* project);
    // The header of new files, owned by the log from now on, with a line end.
    void SetHeader(THugeBuffer* header);
    // The settings without the rollover trigger and the subfolder name.
    void CopySettings(const TFileAccess* from);

  protected:
    HANDLE OpenHandle(const char* path, DWORD flags) const override;
    void PositionQueryFailed() const override;

  private:
    // The 8-bit slots and holder in place of the text log's.
    void UseOwnMembers();
};
