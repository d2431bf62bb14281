/*
 * Keeps one factory slot per list kind and a single installer in function-local statics, so both
 * are constructed on first use, even when another file's static initialisation registers a
 * factory.
 */
#include "dialogs/tags/FindListDialogs.h"

#include "foundation/Object.h"

#include <array>
#include <utility>

namespace {

constexpr int FirstKind = static_cast<int>(TFindListKind::AlarmPoints);
constexpr int KindCount = static_cast<int>(TFindListKind::Snapshots) - FirstKind + 1;

std::array<TFindListDialogFactory, KindCount>& Factories()
{
    static std::array<TFindListDialogFactory, KindCount> factories;
    return factories;
}

TFoundListInstaller& Installer()
{
    static TFoundListInstaller installer;
    return installer;
}

} // namespace

void SetFindListDialogFactory(TFindListKind kind, TFindListDialogFactory factory)
{
    // AlarmPoints (106) lands in slot 0 and Snapshots (112) in slot 6; at() throws for a kind
    // outside that range.
    Factories().at(static_cast<std::size_t>(static_cast<int>(kind) - FirstKind)) =
        std::move(factory);
}

const TFindListDialogFactory& FindListDialogFactory(TFindListKind kind)
{
    return Factories().at(static_cast<std::size_t>(static_cast<int>(kind) - FirstKind));
}

void SetFoundListInstaller(TFoundListInstaller installer) { Installer() = std::move(installer); }

void InstallFoundList(TProjectList list, std::unique_ptr<Object> clone)
{
    // Without an installer the clone is destroyed as this returns.
    if (Installer())
        Installer()(list, std::move(clone));
}
