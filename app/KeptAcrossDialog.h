#pragma once
// What a command keeps across a modal dialog that it runs: the project open
// as the dialog starts and whatever of it the command changes once the
// dialog has ended (a draw window, the graphics chosen in it, a
// project-wide object). The dialog holds the frame while it is up, so
// nothing should take them away meanwhile; should something still get
// through (a command posted to the frame, say), the command asks afterwards
// whether everything kept still stands, and installs nothing when it does
// not.

#include <functional>
#include <vector>

class TConDrawWindow;
class TConMainWindow;
class TConProject;
class TDrawings;
class TGraphic;
class TMMIDrawWindow;

class TKeptAcrossDialog {
  public:
    // The frame's project as it is now; none is kept as none.
    explicit TKeptAcrossDialog(const TConMainWindow& frame);

    // Also kept, each asked only while the project is still open: the
    // window; every window the set holds when asked (a set the dialog
    // fills); the window and the graphics chosen in it now; an object,
    // which the test finds still in its place.
    TKeptAcrossDialog& Window(const TMMIDrawWindow* window);
    TKeptAcrossDialog& Windows(const TDrawings& windows);
    TKeptAcrossDialog& ChosenIn(const TConDrawWindow& window);
    TKeptAcrossDialog& Object(std::function<bool()> stillInPlace);

    // Whether the frame still has the project open: not closed, nor closed
    // with another opened in its place (which may well take its address).
    bool ProjectStillOpen() const;
    // That, and the project still holds everything else kept.
    bool StillValid() const;

  private:
    using THolds = std::function<bool(const TConProject&)>;

    const TConMainWindow& Frame;
    const TConProject* Project;
    unsigned ProjectsClosed;
    std::vector<THolds> Holds;
};
