#pragma once
// Small persistent classes that exercise the stream machinery: a leaf with an
// int, a node with two pointers, a derived class with a base part, a derived
// class that adds no fields, and one that is never registered. Objects that a
// stream builds are remembered, until they are deleted, so each test can free
// those the stream handed out. A link owns the next link of its chain and
// counts the links alive.

#include "owl/ObjStream.h"

#include <memory>
#include <string>

class StreamTestItem : public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<StreamTestItem> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    explicit StreamTestItem(int value = 0) : Value(value) {}
    explicit StreamTestItem(owl::streamable_init);
    ~StreamTestItem() override;

    int Value = 0;
    owl::uint32 ClassVersionRead = 99;
};

class StreamTestNode : public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<StreamTestNode> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    StreamTestNode() = default;
    explicit StreamTestNode(owl::streamable_init);
    ~StreamTestNode() override;

    std::string Name;
    StreamTestItem* First = nullptr;
    StreamTestItem* Second = nullptr;
};

class StreamTestDerived : public StreamTestItem {
  public:
    class Streamer : public owl::TStreamerFor<StreamTestDerived> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    StreamTestDerived(int value, short extra) : StreamTestItem(value), Extra(extra) {}
    explicit StreamTestDerived(owl::streamable_init);

    short Extra = 0;
};

// Adds no streamed fields: its record holds exactly the base's fields.
class StreamTestBare : public StreamTestItem {
  public:
    class Streamer : public owl::TStreamerFor<StreamTestBare, StreamTestItem::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
    };

    explicit StreamTestBare(int value) : StreamTestItem(value) {}
    explicit StreamTestBare(owl::streamable_init);
};

class StreamTestUnregistered : public StreamTestItem {
  public:
    using StreamTestItem::StreamTestItem;
};

// Its record: a value, the next link as an owned pointer, a name.
class StreamTestLink : public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<StreamTestLink> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    explicit StreamTestLink(int value) : Value(value) { ++Alive; }
    explicit StreamTestLink(owl::streamable_init) { ++Alive; }
    ~StreamTestLink() override { --Alive; }
    StreamTestLink(const StreamTestLink&) = delete;
    StreamTestLink& operator=(const StreamTestLink&) = delete;

    // A chain of count links, valued from 1.
    static std::unique_ptr<StreamTestLink> Chain(int count);
    static int Live() { return Alive; }

    int Value = 0;
    std::unique_ptr<StreamTestLink> Next;
    std::string Name = "link";

  private:
    static inline int Alive = 0;
};

// Frees every object that streams built and nobody deleted since.
void FreeBuiltObjects();
