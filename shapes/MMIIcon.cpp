/*
 * Keeps one pointer that holds either a text or a small integer id, and sends each change of it
 * through SetName, which tells the two apart. The two placing constructors, Clone, SetResourceId
 * and the stream reader all end there, while the writer asks HasResourceId which form to emit.
 * Drawing passes the icon itself to the port, so no icon handle is held here.
 */
#include "shapes/MMIIcon.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/port/Port.h"
#include "graphics/port/StartupDisplay.h"

#include <cstdint>
#include <memory>

namespace {

const owl::TStreamRegistration<TMMIIcon> MMIIconRegistration;

// The words that open the two stream forms of the name.
constexpr int TextNameForm = 0;
constexpr int ResourceIdForm = 1;

// Engine-driven kinds an icon cannot show: line and fill colour, text in,
// both percent fills (9, 10), rotation, alarm point and engine status.
constexpr int IconExcludedEngineKinds[] = {LineColorKind, FillColorKind,  TextInKind,  9, 10,
                                           RotateKind,    AlarmPointKind, ContStatKind};
// Operator-driven: alarm acknowledgement.
constexpr int IconExcludedOperatorKind = 6;

// The mask keeps the value within what IS_INTRESOURCE accepts: 65537 becomes id 1, while 0 and
// 65536 become a null pointer, which counts as no name.
const char* ResourceIdName(int id) { return MAKEINTRESOURCEA(id & 0xFFFF); }

} // namespace

TMMIIcon::TMMIIcon(int x, int y, const char* name)
    : TGraphic(x, y, x + SystemIconSize().X, y + SystemIconSize().Y)
{
    SetName(name);
}

TMMIIcon::TMMIIcon(int x, int y, int id) : TMMIIcon(x, y, ResourceIdName(id)) {}

TMMIIcon::TMMIIcon(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TGraphic* TMMIIcon::Clone() const
{
    auto* copy = new TMMIIcon(0, 0, static_cast<const char*>(nullptr));
    copy->Assign(this);
    // Going through SetName gives the copy its own text to point into, so it stays valid after
    // this icon is gone.
    copy->SetName(IconName);
    return copy;
}

void TMMIIcon::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    for (const int kind : IconExcludedEngineKinds)
        kinds.Clear(kind);
}

void TMMIIcon::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    kinds.Clear(IconExcludedOperatorKind);
}

void TMMIIcon::SetFirstCorner(const TMMIPoint* point)
{
    if (point != nullptr)
        MoveTo(*point);
}

void TMMIIcon::Draw(TPort* port)
{
    if (port != nullptr && port->NeedsPainting(this) != 0)
        port->DrawIconGraphic(this);
}

void TMMIIcon::SetResourceId(int id) { SetName(ResourceIdName(id)); }

void TMMIIcon::SetName(const char* name)
{
    if (name == nullptr || IS_INTRESOURCE(name)) {
        IconName = name;
        NameText.clear();
        return;
    }
    // The name may be this icon's own text.
    std::string text(name);
    // The copy is complete before NameText changes, and the old characters live in the local until
    // return. IconName is taken after the swap because swapping can move a short string's
    // characters.
    NameText.swap(text);
    IconName = NameText.c_str();
}

//
// Streams
//

void TMMIIcon::Streamer::Write(owl::opstream& os) const
{
    const TMMIIcon& icon = *Target();
    WriteGraphicBasePart(&icon, os);
    // A null name is no resource id, so it takes the text branch.
    if (icon.HasResourceId()) {
        os << ResourceIdForm;
        os << static_cast<int>(reinterpret_cast<std::uintptr_t>(icon.IconName));
    } else {
        os << TextNameForm;
        os << icon.IconName;
    }
}

void TMMIIcon::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMIIcon& icon = *Target();
    ReadGraphicBasePart(&icon, is);
    int form = 0;
    is >> form;
    if (form != TextNameForm) {
        int id = 0;
        is >> id;
        icon.SetResourceId(id);
    } else {
        // The array is freed at the end of this block, which is fine because SetName copies a
        // text.
        const std::unique_ptr<char[]> name(is.ReadString());
        icon.SetName(name.get());
    }
}
