#pragma once
// Small persistent classes that exercise the stream machinery: a leaf with an
// int, a node with two pointers, a derived class with a base part, a derived
// class that adds no fields, and one that is never registered. Objects that a
// stream builds are remembered so each test can free them.

#include "owl/ObjStream.h"

#include <memory>
#include <vector>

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

// Frees every object that streams built since the last call.
void FreeBuiltObjects();
