#pragma once
// The tag of an event-log entry, as the source of event notifications: a
// category, an event code and value, and two texts. Subscribers hold event
// tags as keys; the event manager decides, with wildcards, whether a key
// matches a notification.

#include "resources/TypeIds.h"
#include "tags/Tag.h"

#include <cstdint>
#include <cstddef>
#include <memory>

class TVantikStringW;

class TEventTag : public TTag {
  public:
    class Streamer : public owl::TStreamerFor<TEventTag> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int NoCategory = -1;
    static constexpr int NoCode = -1;
    static constexpr int NoValue = static_cast<int>(0x80000000u);
    static constexpr int TextCapacity = 2048;

    // No category, code or value; empty texts.
    TEventTag();
    // The texts are left to the stream.
    explicit TEventTag(owl::streamable_init);
    ~TEventTag() override;

    // Writes the wide name into out, at most size characters with the
    // terminator, cut to fit: the category text, then ":" and the primary
    // text when the code is set, then "=>" and the secondary text when the
    // value is set too. Empty without a category; nothing without out or
    // room. Always true.
    int GetNameW(wchar_t* out, std::size_t size, TVantikString* error) const;

    // Category, code and value are all set.
    bool IsConfigured() const override;
    TTag* Clone() const override;
    int IsA() const override { return TypeId::TEventTag; }
    const char* NameOf() const override { return "TEventTag"; }
    // Another event tag with the same category, code and value; the texts
    // are not compared.
    bool IsEqual(const Object& other) const override;

    int GetCategory() const { return category; }
    // A category of the event-category enumeration; anything else is
    // refused and the category kept.
    int SetCategory(int value);
    int GetCode() const { return code; }
    void SetCode(int value) { code = value; }
    int GetValue() const { return value; }
    void SetValue(int newValue) { value = newValue; }
    const wchar_t* GetPrimaryText() const;
    const wchar_t* GetSecondaryText() const;
    // Cut to the text capacity.
    void SetPrimaryText(const wchar_t* text);
    void SetSecondaryText(const wchar_t* text);

    // The match-any flags of a tag that serves as a subscription key: the
    // event manager skips comparing the category, code or value whose flag
    // is set. Kept, copied and stored.
    std::int32_t matchAnyCategory = 0;
    std::int32_t matchAnyCode = 0;
    std::int32_t matchAnyValue = 0;

  private:
    int category = NoCategory;
    int code = NoCode;
    int value = NoValue;
    std::unique_ptr<TVantikStringW> primaryText;
    std::unique_ptr<TVantikStringW> secondaryText;
};
