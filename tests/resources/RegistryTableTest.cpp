// Every registered stream class against one table of stream names and type
// ids. Each class is built through its registered build operation, as a
// stream builds it, and asked for its type id. Adding, removing or
// renumbering a persistent class fails here until the table says so. This
// program registers no test classes of its own, so the registry holds
// exactly the product's classes.

#include "editor/GScroller.h"
#include "editor/GWindow.h"
#include "foundation/Object.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/PointCollection.h"
#include "owl/ObjStream.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

struct TRegisteredClass {
    const char* StreamName;
    std::optional<int> TypeId;
};

// By type id, then the classes that answer none. The numbers are written out
// on purpose: this table pins them.
// clang-format off
const TRegisteredClass Registered[] = {
    {"TGWindow", 10002},
    {"TPointCollection", 10003},
    {"TMMIColor", 10004},
    {"TMMIPen", 10005},
    {"TTextPen", 10006},
    {"TMMIBrush", 10007},
    {"TMMIPoint", 10008},
    {"TMMILabel", 10009},
    {"TGraphic", 10010},
    {"TShape", 10011},
    {"TLine", 10012},
    {"TRectangle", 10013},
    {"TEllipse", 10014},
    {"TPie", 10016},
    {"TPolygon", 10018},
    {"TPolyline", 10019},
    {"TRoundRect", 10020},
    {"TPort", 10022},
    {"TMathRect", 10023},
    {"TChooser", 10024},
    {"TPicture", 10025},
    {"TPolymark", 10027},
    {"TMMIIcon", 10028},
    {"TMMIRegion", 10029},
    {"TBezier", 10031},
    {"TGraphSpace", 10032},
    {"TMMIBitmap", 10033},
    {"TSubpicture", 10035},
    {"TIndexColor", 10036},
    {"TSystemColor", 10037},
    {"TMMIPalette", 10038},
    {"TMetafile", 10039},
    {"TGScroller", 10101},
    {"TAlarmDataBase", 10923},
    {"daskel::TFile", 10501},
    {"TDynamicObject", 10920},
    {"TSuperTrendMgr", 10920},
    {"TTrendMgr", 10920},
    {"TDynObjInterface", 10921},
    {"THistoricLog", 10922},
    {"THistoricLogList", 10924},
    {"THistoricLogPoint", 10925},
    {"TWindowManagerList", 10924},
    {"TTrigger", 10926},
    {"TWindowManager", 10927},
    {"TApplicationManager", 10929},
    {"TAppMangList", 10930},
    {"TRecipeManager", 10931},
    {"TRecipeManagerList", 10932},
    {"TDynamicAttr", 10941},
    {"TTableDynAttr", 10941},
    {"TDynAttrHistLog", 10942},
    {"TDynAttrAlarm", 10943},
    {"TDynAttrGraphic", 10944},
    {"TDynAttrSize", 10946},
    {"TDynAttrPosition", 10947},
    {"TDynAttrColor", 10948},
    {"TDynAttrVisibleBlink", 10949},
    {"TDynAttrTextIn", 10950},
    {"TDynAttrSendData", 10951},
    {"TDynAttrRotate", 10952},
    {"TDynAttrSlider", 10953},
    {"TDynAttrNotification", 10954},
    {"TDynAttrSendDiscrete", 10955},
    {"TDynAttrSendString", 10956},
    {"TDynAttrApplication", 10957},
    {"TDynAttrAlarmPoint", 10958},
    {"TDynAttrContStat", 10959},
    {"TDynAttrInputContStat", 10960},
    {"TDynAttrReadClear", 10961},
    {"TTag", 10975},
    {"TQuelan200Tag", 10976},
    {"TEventTag", 10977},
    {"TDrawWindowTag", 10978},
    {"TTimerTag", 10980},
    {"TController", 10981},
    {"TControllerList", 10982},
    {"TStringResource", 10983},
    {"TPCPort", 10984},
    {"TWindowProperties", 10986},
    {"TVantikString", 11000},
    {"TTimeDate", 11010},
    {"TTrend", 11020},
    {"TTrendPen", 11021},
    {"TRefreshTime", 11022},
    {"TRefreshTimeList", 11023},
    {"TEventMessageLog", 11025},
    {"TFileAccess", 11026},
    {"TFileAccessA", 11026},
    {"TPopWindowItem", 11028},
    {"TDynAttrPopWindow", 11029},
    {"TSoundItem", 11031},
    {"TSoundList", 11032},
    {"TRunTimeSetup", 11033},
    {"TDynAttrDownloadRecipe", 11035},
    {"TDynAttrUploadRecipe", 11036},
    {"TDynAttrScript", 11039},
    {"TChosen", 11040},
    {"TAlarm", 11043},
    {"TAlarmPoint", 11044},
    {"TAlarmSound", 11045},
    {"TAlarmPointDataBase", 11046},
    {"TAlarmingSetup", 11047},
    {"TAlarmColumnFormat", 11048},
    {"TSuperTrend", 11050},
    {"TSuperTrendPen", 11051},
    {"TXYValue", 11052},
    {"TXYPlot", 11053},
    {"TJpeg", 11055},
    {"TTable", 11056},
    {"TButtonGraphic", 11058},
    {"TDAPIDButton", 11063},
    {"TDACombo", 11065},
    {"TURLControl", 11067},
    {"TSnapshotDO", 11068},
    {"TSnapshotDOMgr", 11069},
    {"TGIF", 11070},
    {"TVantikStringW", 11071},
    {"TStringResourceW", 11072},
    {"TPNG", 11073},
    {"TLoginUserGroup", 11074},
    {"TLoginUser", std::nullopt},
    {"TLoginUserGroupManager", std::nullopt},
};
// clang-format on

// The point collection, the palette, the frame window and its scroller
// answer a type id without deriving from Object.
std::optional<int> TypeIdOf(const owl::TStreamableBase& built)
{
    if (const auto* object = dynamic_cast<const Object*>(&built))
        return object->IsA();
    if (const auto* points = dynamic_cast<const TPointCollection*>(&built))
        return points->IsA();
    if (const auto* palette = dynamic_cast<const TMMIPalette*>(&built))
        return palette->IsA();
    if (const auto* window = dynamic_cast<const TGWindow*>(&built))
        return window->IsA();
    if (const auto* scroller = dynamic_cast<const TGScroller*>(&built))
        return scroller->IsA();
    return std::nullopt;
}

std::optional<int> BuiltTypeId(const std::string& name)
{
    const owl::TStreamerBuilder build =
        owl::LookupStreamClass(owl::GetStreamModuleId(), name.c_str());
    owl::TStreamerSlot slot;
    const owl::TStreamer* streamer = build(nullptr, slot);
    const std::unique_ptr<owl::TStreamableBase> built(streamer->Target());
    return TypeIdOf(*built);
}

std::string Describe(std::optional<int> typeId)
{
    return typeId ? "type id " + std::to_string(*typeId) : std::string("no type id");
}

using TTypeIdsByName = std::map<std::string, std::optional<int>>;

TTypeIdsByName RegisteredTypeIds()
{
    TTypeIdsByName found;
    for (const std::string& name : owl::RegisteredStreamNames())
        found[name] = BuiltTypeId(name);
    return found;
}

TEST(RegistryTable, EveryRegisteredClassIsInTheTableWithItsTypeId)
{
    TTypeIdsByName expected;
    for (const TRegisteredClass& entry : Registered)
        expected[entry.StreamName] = entry.TypeId;
    const TTypeIdsByName found = RegisteredTypeIds();

    for (const auto& [name, typeId] : expected) {
        const auto at = found.find(name);
        if (at == found.end())
            ADD_FAILURE() << name << " (" << Describe(typeId)
                          << ") is in the table but not registered";
        else if (at->second != typeId)
            ADD_FAILURE() << name << " answers " << Describe(at->second) << ", the table says "
                          << Describe(typeId);
    }
    for (const auto& [name, typeId] : found) {
        if (!expected.contains(name))
            ADD_FAILURE() << name << " (" << Describe(typeId)
                          << ") is registered but missing from the table";
    }
}

// Classes that answer the type id of the class they extend, as their files
// require: the 8-bit log answers the text log's, the table entry the
// dynamic attribute's, the trend and SuperTrend managers the dynamic
// object's.
bool SharesTypeIdOf(const std::string& name, const std::string& owner)
{
    return (name == "TFileAccessA" && owner == "TFileAccess")
        || (name == "TTableDynAttr" && owner == "TDynamicAttr")
        || ((name == "TSuperTrendMgr" || name == "TTrendMgr") && owner == "TDynamicObject")
        || (name == "TWindowManagerList" && owner == "THistoricLogList");
}

TEST(RegistryTable, NoTwoRegisteredClassesShareATypeId)
{
    std::map<int, std::string> owners;
    for (const auto& [name, typeId] : RegisteredTypeIds()) {
        if (!typeId)
            continue;
        const auto [at, added] = owners.emplace(*typeId, name);
        EXPECT_TRUE(added || SharesTypeIdOf(name, at->second))
            << name << " and " << at->second << " both answer type id " << *typeId;
    }
}

} // namespace
