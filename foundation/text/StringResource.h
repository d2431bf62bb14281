#pragma once
// Strings filled from the program's string table by id. A missing or empty
// entry is never silent: it shows a message box and leaves the text
// "NO STRING RESOURCE FOUND FOR ID <id>" in the string. Callers that fetch
// several texts keep one string and call GetString for each id.

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "resources/TypeIds.h"

#include <string>

// The text a string holds for an id the string table lacks:
// "NO STRING RESOURCE FOUND FOR ID <id>". No box is shown.
std::string MissingStringResourceText(int id);
// The text of id as TStringResourceW loads it, for callers that keep none.
std::wstring StringResourceTextW(int id);

class TStringResource : public TVantikString {
  public:
    // Streams exactly as the 8-bit string.
    class Streamer : public owl::TStreamerFor<TStringResource, TVantikString::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
    };

    // An empty text in a buffer of 513 characters.
    TStringResource();
    explicit TStringResource(int id);
    // No buffer, for the stream to fill.
    explicit TStringResource(owl::streamable_init);

    // Replaces the text with the text of id.
    void Load(int id);
    // Appends the text of id behind the current text.
    virtual void AppendResource(int id);
    // Load(id), then the buffer.
    virtual char* GetString(int id);

    int IsA() const override { return TypeId::TStringResource; }
    const char* NameOf() const override { return "TStringResource"; }
    // Never equal, not even to itself.
    bool IsEqual(const Object&) const override { return false; }
};

class TStringResourceW : public TVantikStringW {
  public:
    // Streams exactly as the wide string.
    class Streamer : public owl::TStreamerFor<TStringResourceW, TVantikStringW::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
    };

    // An empty text in a buffer of 513 characters.
    TStringResourceW();
    explicit TStringResourceW(int id);
    // No buffer, for the stream to fill.
    explicit TStringResourceW(owl::streamable_init);

    // Replaces the text with the text of id (the wide string-table call).
    void Load(int id);
    // Appends the text of id behind the current text.
    virtual void AppendResource(int id);
    // Load(id), then the buffer.
    virtual wchar_t* GetString(int id);

    int IsA() const override { return TypeId::TStringResourceW; }
    const char* NameOf() const override { return "TStringResourceW"; }
    // Never equal, not even to itself.
    bool IsEqual(const Object&) const override { return false; }
};
