#pragma once
// The Execute Menu Item attribute (operator-driven kind 10): when the
// operator uses the graphic at run time, it issues one command of the
// runtime program's menu bar, as if the operator had chosen it. It offers
// the 40 items of a fixed table; files store the command id, older ones the
// item's index in the table as it stood then. Its tag stays empty.

#include "dynattr/DynAttrGraphic.h"

class TDrawWindowRef;

class TDynAttrScript : public TDynAttrGraphic {
  public:
    // Written: the base part, then the command. Read: the command from
    // "A9.3r" on, and from "A8.3r" on in files older than "A9.0a"; else the
    // index form.
    class Streamer : public owl::TStreamerFor<TDynAttrScript> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int NoCommand = -1;
    // What the table answers for an index or command it does not hold.
    static constexpr int NoMenuItem = 0xFFFF;

    // Kind 10, no command.
    TDynAttrScript();
    explicit TDynAttrScript(owl::streamable_init);

    TDynAttrScript* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrScript; }
    const char* NameOf() const override { return "TDynAttrScript"; }
    // Equal base attributes and the same command.
    bool IsEqual(const Object& other) const override;
    // The kind's header and the menu item's text; no tag.
    void AppendReport(THugeBufferW& report) const override;

    // Posts the command to the run-time window the operator used, after
    // setting the window's menu-command flag: 1 for the commands that hide
    // the menu bar, end the runtime or open another project, else 0.
    // Nothing without a command.
    virtual void Execute(TDrawWindowRef* window) const;
    // The table's command at the index; NoMenuItem outside 0..39.
    virtual int MenuCommandAt(int index) const;
    // The string id of the first item with the command; NoMenuItem when none.
    virtual int MenuStringIdOf(int command) const;
    virtual int MenuItemCount() const;
    // The base attribute and the command, from another Execute Menu Item
    // attribute; nothing for a null source or another class.
    virtual void AssignFrom(const TDynamicAttr* source);

    // The editor's view of the table: the string id and the command at an
    // index; NoMenuItem outside 0..39.
    static int MenuItemStringIdAt(int index);
    static int MenuItemCommandAt(int index);

    int menuCommand = NoCommand;
    // The index an older file stored, as the current table numbers it; kept
    // after reading and never written.
    int legacyMenuIndex = 0;
};

// The current table's index of an item that a file from "A8.3q" on stored
// at index: two items were appended at the table's end and the items after
// them in the old order moved up.
int RemapLegacyMenuIndex(int index);
