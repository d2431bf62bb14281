#pragma once
// The run-time state of a played graphic, made when the graphic is first
// prepared for its window and deleted with the graphic.

#include "dynattr/VisibilityState.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"

#include <memory>

class TGraphic;
class TRuntimeWindow;
class TSubpicture;

class TRuntimeDataMembers {
  public:
    // The reference rectangle is a copy of the graphic's corners, the
    // unturned frame a copy of its frame (of its corners while it has none),
    // extent and accumulator its bounds, the centre the midpoint of its
    // corners; the sub-picture starts as an empty group.
    explicit TRuntimeDataMembers(const TGraphic& graphic);
    TRuntimeDataMembers(const TRuntimeDataMembers&) = delete;
    TRuntimeDataMembers& operator=(const TRuntimeDataMembers&) = delete;
    ~TRuntimeDataMembers();

    // Takes the other's window (unless it has none), rectangles and centre,
    // and makes the sub-picture refer to the other's members; the
    // visibility, angles and radii stay.
    void Assign(const TRuntimeDataMembers& other);

    TRuntimeWindow* Window = nullptr;
    // The corners as designed.
    TMathRect ReferenceRect;
    // The unturned frame as designed: every run-time rotation starts from
    // it, so that turning again and again does not wear the frame down.
    TMathRect UnturnedFrame;
    // The area the graphic may cover: grows the window's dirty rectangle.
    TMathRect Extent;
    // Collects the area swept while the extent is computed.
    TMathRect Accumulator;
    // Moved by size, position and text changes.
    TMMIPoint Centre;
    // A group's members as a group holds them while it is played; the
    // sub-picture refers to them and deletes none.
    std::unique_ptr<TSubpicture> Subpicture;
    TVisibilityState Visibility = vsNone;
    // Direction in degrees and distance from the rotation centre to the
    // first and the second corner.
    float Angle1 = 0.0F;
    float Angle2 = 0.0F;
    float Radius1 = 0.0F;
    float Radius2 = 0.0F;
};
