/*
 * Copies, compares and streams a window id with its action. The registration object is constructed
 * at program start, and Write and Read must keep the same field order.
 */
#include "dynattr/PopWindowItem.h"

namespace {

const owl::TStreamRegistration<TPopWindowItem> PopWindowItemRegistration;

} // namespace

void TPopWindowItem::CopyFrom(const TPopWindowItem* source)
{
    if (source == nullptr)
        return;
    windowId = source->windowId;
    action = source->action;
}

bool TPopWindowItem::IsEqual(const Object& other) const
{
    // An object of another class gives null here and so compares as unequal.
    const auto* item = dynamic_cast<const TPopWindowItem*>(&other);
    return item != nullptr && item->windowId == windowId && item->action == action;
}

void TPopWindowItem::Streamer::Write(owl::opstream& os) const
{
    const TPopWindowItem& item = *Target();
    os.WriteWord32(item.windowId);
    os << item.action;
}

void TPopWindowItem::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPopWindowItem& item = *Target();
    // The id takes the raw 32-bit form that Write used; the action goes through the stream
    // operator on both sides.
    item.windowId = is.ReadWord32();
    is >> item.action;
}
