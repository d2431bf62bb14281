#pragma once
// The graphic part of a record as a file of an older letter version holds
// it.

#include "foundation/streams/FileVersion.h"
#include "graphics/model/Graphic.h"

#include "support/StreamBytes.h"

namespace testing_support {

// What WriteGraphicBasePart writes for the graphic, without the fields that
// a file of the version predates: the angle and frame ("A8.3n"), the
// option words ("A4.0k"), the lock ("A4.0u"), the hint ("A8.3p") and the
// opacity ("A8.6i"). The graphic has no hint, which is written as a null
// pointer of one byte.
inline Bytes GraphicPartAsOf(const TGraphic& graphic, const char* version)
{
    const Bytes written =
        Written([&graphic](owl::opstream& os) { WriteGraphicBasePart(&graphic, os); });
    Bytes part(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end());
    const auto older = [version](const char* gate) { return LetterVersionIsOlder(version, gate); };
    const auto dropTail = [&part](std::size_t count) { part.resize(part.size() - count); };
    if (older("A8.6i"))
        dropTail(4);
    if (older("A8.3p"))
        dropTail(1);
    if (older("A4.0u"))
        dropTail(4);
    if (older("A4.0k"))
        dropTail(8);
    // Behind the two version words and the corners.
    if (older("A8.3n"))
        part.erase(part.begin() + 24, part.begin() + 44);
    return part;
}

} // namespace testing_support
