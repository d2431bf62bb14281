/*
 * Collects tests on what a command still needs, to be asked after its dialog ends. Each adding
 * call appends one test to Holds and returns the object, so calls chain. Nothing is tested until
 * StillValid, which first checks that the project is the same and then runs the tests in the order
 * added, stopping at the first that fails.
 */
#include "app/KeptAcrossDialog.h"

#include "app/ConMainWindow.h"
#include "editor/ConDrawWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"

#include <utility>

namespace {

bool HoldsWindow(const TConProject& project, const TMMIDrawWindow* window)
{
    return project.Drawings != nullptr && project.Drawings->IndexOf(window) >= 0;
}

} // namespace

TKeptAcrossDialog::TKeptAcrossDialog(const TConMainWindow& frame)
    : Frame(frame), Project(frame.Project()), ProjectsClosed(frame.GetProjectsClosed())
{}

TKeptAcrossDialog& TKeptAcrossDialog::Window(const TMMIDrawWindow* window)
{
    Holds.push_back([window](const TConProject& project) { return HoldsWindow(project, window); });
    return *this;
}

TKeptAcrossDialog& TKeptAcrossDialog::Windows(const TDrawings& windows)
{
    // The set is held by reference, so it must outlive the last StillValid call; windows added to
    // it later are tested too, and an empty set passes.
    Holds.push_back([&windows](const TConProject& project) {
        for (int index = 0; index < windows.Count(); ++index)
            if (!HoldsWindow(project, windows.At(index)))
                return false;
        return true;
    });
    return *this;
}

// The chosen graphics are taken now: a graphic deleted meanwhile has left
// the window's contents, whatever the selection holds by then.
TKeptAcrossDialog& TKeptAcrossDialog::ChosenIn(const TConDrawWindow& window)
{
    std::vector<const TGraphic*> chosen;
    if (const TChosen* selection = window.GetSelection())
        for (int index = 0; index < selection->GetCount(); ++index)
            chosen.push_back(selection->At(index));
    Holds.push_back([&window, chosen = std::move(chosen)](const TConProject& project) {
        // The window is looked up before its contents are read, because one that has left the
        // project may no longer exist.
        if (!HoldsWindow(project, &window))
            return false;
        const TPicture* contents = window.GetContents();
        for (const TGraphic* graphic : chosen)
            if (contents == nullptr || contents->IndexOf(graphic) < 0)
                return false;
        return true;
    });
    return *this;
}

TKeptAcrossDialog& TKeptAcrossDialog::Object(std::function<bool()> stillInPlace)
{
    Holds.push_back(
        [stillInPlace = std::move(stillInPlace)](const TConProject&) { return stillInPlace(); });
    return *this;
}

bool TKeptAcrossDialog::ProjectStillOpen() const
{
    // The address alone cannot tell a new project at the old address; the count can, say 4 now
    // against 3 kept.
    return Frame.Project() == Project && Frame.GetProjectsClosed() == ProjectsClosed;
}

bool TKeptAcrossDialog::StillValid() const
{
    if (!ProjectStillOpen())
        return false;
    // The tests take a project by reference, so without one they are skipped.
    if (Project == nullptr)
        return true;
    for (const THolds& holds : Holds)
        if (!holds(*Project))
            return false;
    return true;
}
