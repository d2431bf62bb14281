#include "shapes/MMIIcon.h"

#include "graphics/port/Port.h"

namespace {

// The system icon size, read once.
const SIZE& IconSize()
{
    static const SIZE size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    return size;
}

const char* ResourceIdName(int id) { return MAKEINTRESOURCEA(id & 0xFFFF); }

} // namespace

TMMIIcon::TMMIIcon(int x, int y, const char* name)
    : TGraphic(x, y, x + IconSize().cx, y + IconSize().cy), IconName(name)
{}

TMMIIcon::TMMIIcon(int x, int y, int id) : TMMIIcon(x, y, ResourceIdName(id)) {}

TMMIIcon::TMMIIcon(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TMMIIcon::~TMMIIcon() { IconName = nullptr; }

TGraphic* TMMIIcon::Clone() const
{
    auto* copy = new TMMIIcon(0, 0, static_cast<const char*>(nullptr));
    copy->Assign(this);
    copy->SetName(IconName);
    return copy;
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

void TMMIIcon::SetName(const char* name) { IconName = name; }
