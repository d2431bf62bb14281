#include "tags/TimerTag.h"

#include "foundation/text/VantikString.h"

namespace {

const owl::TStreamRegistration<TTimerTag> TimerTagRegistration;

constexpr const char* NoNameMessage = "No Timer Tag Name";

} // namespace

int TTimerTag::GetName(char* out, TVantikString* error) const
{
    if (out != nullptr) {
        CopyTagName(out, NameOf());
        return True;
    }
    if (error != nullptr)
        error->Assign(NoNameMessage, 0);
    return False;
}

bool TTimerTag::IsEqual(const Object& other) const
{
    const auto* tag = dynamic_cast<const TTimerTag*>(&other);
    return tag != nullptr && tag->period == period;
}

// No base part: the period as its four raw bytes. The countdown is run-time
// state and stays as the constructor left it.
void TTimerTag::Streamer::Write(owl::opstream& os) const
{
    os.WriteWord32(static_cast<owl::uint32>(Target()->period));
}

void TTimerTag::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    Target()->period = static_cast<int>(is.ReadWord32());
}
