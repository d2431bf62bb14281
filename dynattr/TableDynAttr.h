#pragma once
// One entry of a table screen object: the table tag of a control engine it
// shows and the entry's display and edit options. A table holds up to 16
// entries, numbered from 1; its configuration dialog edits a clone of one
// and copies it back when it changed.
//
// The entry answers the dynamic attribute's type id and class name; it is
// streamed under its own name.

#include "dynattr/DynamicAttr.h"
#include "foundation/text/VantikStringW.h"

#include <memory>

class TTable;

class TTableDynAttr : public TDynamicAttr {
  public:
    class Streamer : public owl::TStreamerFor<TTableDynAttr> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The "Align Data" choices, stored as the dialog's button ids.
    enum TAlignment : int { aLeft = 105, aCenter = 106, aRight = 107 };
    // The "Display Integer 64 Values As..." choices.
    enum TInt64Format : int { fDecimal = 0, fHexadecimal = 1, fBinary = 2 };

    // An entry of the table, not yet placed: an unbound control-engine tag,
    // empty description and password, the option defaults below.
    explicit TTableDynAttr(TTable* table);
    // No tag, description or password, for the stream to fill.
    explicit TTableDynAttr(owl::streamable_init);

    // Table entries do not appear in the attribute report.
    void DescribeTag(THugeBufferW&) const override {}
    // A new entry of the same table, assigned from this one.
    TTableDynAttr* Clone() const override;

    using TDynamicAttr::Assign;
    // The base part, then the description text and the options. The
    // source's password, when it has one, is copied (a password made first
    // when this entry has none); a source without one leaves this entry's
    // password as it is.
    TTableDynAttr& Assign(const TTableDynAttr& source);
    // Equal base parts, numbers, description texts and options, and both
    // passwords absent or both present with equal texts.
    bool IsSame(const TTableDynAttr& other) const;

    // The table the entry belongs to; not streamed.
    TTable* tableOwner = nullptr;
    // "Description:"; null only when a file held none.
    std::unique_ptr<TVantikStringW> description;
    // 1-based number within the table; -1 until placed.
    int tableNumber = -1;
    int columnEnabled = 0;
    int allowEdit = 1;
    int int64Format = fDecimal;
    int alignment = aLeft;
    // The bit an edit of an integer table toggles; -1 for none.
    int toggleBit = -1;
    // "Floating Point Decimal Places:" as the index chosen in its list.
    int decimalPlaces = 3;
    // The edit password in the scrambled form the table dialog hands over;
    // absent in entries of older files.
    std::unique_ptr<TVantikStringW> editPassword;
};
