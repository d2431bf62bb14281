#pragma once
// One logged tag of a historic log: the bound control-engine tag, the title
// of its column in the log file and how its numbers are written. The point's
// attribute kind is its point id, unique within its log; the log keeps its
// points as engine-driven attributes keyed by that id.

#include "dynattr/DynamicAttr.h"
#include "foundation/text/Value.h"

#include <cstdint>
#include <memory>

class TVantikString;
class TVantikStringW;

class THistoricLogPoint : public TDynamicAttr {
  public:
    // The attribute part, the spare text, the resolution, the name (from
    // "A4.0p"; wide from "A8.5o") and the 64-bit format (from "A8.2a").
    class Streamer : public owl::TStreamerFor<THistoricLogPoint> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // How the elements of 64-bit integer tables are written.
    enum TInt64Format : int { Int64Decimal = 0, Int64Hex = 1, Int64Binary = 2 };

    // The attribute defaults with the point id as kind, empty texts,
    // resolution 3 and decimal 64-bit values.
    explicit THistoricLogPoint(int pointId);
    // The attribute part only; the stream fills the rest.
    explicit THistoricLogPoint(owl::streamable_init);
    ~THistoricLogPoint() override;

    // The point's report: name, resolution, 64-bit format, then the tag.
    void DescribeTag(THugeBufferW& report) const override;
    // The point's CSV fragment: the tag's ten fields, the spare text, the
    // resolution, the name and the 64-bit format.
    void ExportTag(THugeBufferW& line) const override;
    // Reads a fragment as ExportTag writes it and moves the cursor past it;
    // false, without a message of its own, at a missing or bad field.
    bool ImportCsv(wchar_t** cursor);

    // A copy that keeps this point's id.
    THistoricLogPoint* Clone() const override;
    // The attribute part (kind, tag, flags, permissions), the spare text,
    // resolution, name and format. Null changes nothing.
    void CopyFrom(const THistoricLogPoint* source);

    int IsA() const override { return TypeId::THistoricLogPoint; }
    const char* NameOf() const override { return "THistoricLogPoint"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;

    const wchar_t* GetNameText() const;
    void SetName(const wchar_t* name);
    TVantikStringW& GetName() { return *Name; }
    const char* GetSpareText() const;
    void SetSpareText(const char* text);
    int GetResolution() const { return Resolution; }
    void SetResolution(int digits) { Resolution = digits; }
    int GetInt64Format() const { return Int64Format; }
    void SetInt64Format(int format) { Int64Format = format; }

    // The last table value received; its type is the tag's value type once
    // the log has built its columns.
    TValue& LastValue() { return Last; }
    // The runtime text: null after construction, empty after a read.
    const TVantikString* GetRuntimeText() const { return RuntimeText.get(); }
    std::uint8_t GetRuntimeFlag(int which) const { return RuntimeFlags[which != 0 ? 1 : 0]; }

  private:
    // The runtime state a read starts from.
    void ClearRuntimeState();

    std::unique_ptr<TVantikString> SpareText;
    std::int32_t Resolution = 3;
    std::unique_ptr<TVantikStringW> Name;
    std::uint8_t RuntimeFlags[2] = {0, 0};
    std::int32_t Int64Format = Int64Decimal;
    TValue Last;
    std::unique_ptr<TVantikString> RuntimeText;
};

// A string value that owns the string object it is given and deletes it
// with itself.
class THistLogStringValue : public TValue {
  public:
    explicit THistLogStringValue(TVantikString* text);
    THistLogStringValue(const THistLogStringValue&) = delete;
    THistLogStringValue& operator=(const THistLogStringValue&) = delete;
};
