#pragma once
// What a window manager and an application manager share: a trigger of kind
// 0 in their container (key 0), a name and the id their list gives them. The
// record of each starts with the dynamic-object part, the name and the id,
// and ends with the manager's own action attribute.

#include "dynattr/DynamicObject.h"

#include <cstdint>
#include <memory>

class THugeBufferW;
class TTrigger;
class TVantikStringW;

class TNamedManager : public TDynamicObject {
  public:
    // The key of the trigger among the container's other objects.
    static constexpr int TriggerKey = 0;

    ~TNamedManager() override;

    const TVantikStringW& GetName() const { return *Name; }
    TVantikStringW& GetName() { return *Name; }
    // The name's text; empty for a name without a buffer.
    const wchar_t* GetNameText() const;
    std::uint32_t GetId() const { return Id; }
    void SetId(std::uint32_t id) { Id = id; }
    // The trigger, null when the container holds none.
    TTrigger* GetTrigger() const;

  protected:
    // A container with a new trigger, and the name.
    explicit TNamedManager(const wchar_t* name);
    // The dynamic-object part only, for the stream to fill.
    explicit TNamedManager(owl::streamable_init);

    // The dynamic-object part (flags, and clones of the container's
    // objects), the name's text and the id.
    void CopyManagerFrom(const TNamedManager& source);
    // Equal dynamic-object parts, names (case counts) and ids.
    bool SameManagerAs(const TNamedManager& other) const;
    // "Name" and the name, as a line a 1024-character formatting buffer
    // holds: a longer line is cut.
    void AppendNameLine(THugeBufferW& report) const;

    // The dynamic-object part, the name and the id. Files older than
    // "A8.5o" hold the name as an 8-bit string.
    void WriteManagerPart(owl::opstream& os) const;
    void ReadManagerPart(owl::ipstream& is);

  private:
    std::unique_ptr<TVantikStringW> Name;
    std::uint32_t Id = 0;
};
