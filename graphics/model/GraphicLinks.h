#pragma once
// The alarm point and the control engines that list a graphic among the
// graphics that follow them: an Alarm Point attribute links its graphic to
// the point of its id, a Control Engine Status attribute to each engine it
// lists, and the run-time preparation binds further engines.
//
// The links are kept as the ids of the point and engines that list the
// graphic, never as pointers to them: unlinking finds them again through the
// project's alarm-point database and engine list, so a point or engine that
// is gone, or a project already closed, is simply not found, and an
// attribute changed in the meantime never decides what is unlinked. The
// graphic is unlinked everywhere when the links go with it.

#include <vector>

class TAlarmPoint;
class TController;
class TDynObjInterface;
class TGraphic;

class TGraphicLinks {
  public:
    explicit TGraphicLinks(TGraphic& owner) : Owner(owner) {}
    ~TGraphicLinks() { UnlinkAll(); }
    TGraphicLinks(const TGraphicLinks&) = delete;
    TGraphicLinks& operator=(const TGraphicLinks&) = delete;

    // The links the attributes ask for, and no others: the point of the
    // Alarm Point attribute and the engines of the Control Engine Status
    // attribute (null: none). A link asked for is made again, once, so a
    // point or engine that lost the graphic lists it again.
    void Follow(const TDynObjInterface* attributes);
    // Links the point of the id in place of any other point; null, and no
    // point linked, when the project has none of that id.
    TAlarmPoint* LinkPoint(int pointId);
    // Links the engine of the id besides the others; null when the project
    // has no such engine.
    TController* LinkEngine(int engineId);
    void UnlinkAll();

    // The point that lists the graphic (NoPoint for none) and the engines
    // that list it, in the order they were linked.
    static constexpr int NoPoint = -1;
    int GetPointId() const { return PointId; }
    const std::vector<int>& GetEngineIds() const { return EngineIds; }

  private:
    void UnlinkPoint();
    void UnlinkEngine(int engineId);

    TGraphic& Owner;
    int PointId = NoPoint;
    std::vector<int> EngineIds;
};
