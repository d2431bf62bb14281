#pragma once
// A control engine as the graphics of a played window see it: its id, its
// communication status and the graphics that show that status. The project
// keeps the engines in one list, which the run mode reaches through the
// program-wide pointer below.

#include <memory>
#include <vector>

class TGraphic;

class TController {
  public:
    explicit TController(int id) : Id(id) {}
    TController(const TController&) = delete;
    TController& operator=(const TController&) = delete;
    // Deletes the list of dependent graphics, not the graphics.
    ~TController();

    int GetId() const { return Id; }
    // The communication status; the larger the worse (0 attached).
    int GetStatus() const { return Status; }
    void SetStatus(int status) { Status = status; }

    // Appends a graphic to the dependent graphics, creating the list on first
    // use. A graphic added twice is listed twice.
    void AddDependentGraphic(TGraphic* graphic);
    // Null until the first graphic is added.
    const std::vector<TGraphic*>* GetDependentGraphics() const { return DependentGraphics.get(); }

  private:
    int Id;
    int Status = 0;
    std::unique_ptr<std::vector<TGraphic*>> DependentGraphics;
};

// The project's control engines; it owns them.
class TControllerList {
  public:
    TControllerList() = default;
    TControllerList(const TControllerList&) = delete;
    TControllerList& operator=(const TControllerList&) = delete;

    // Takes the engine over.
    void Add(TController* controller);
    // The first engine with the id, or null.
    TController* FindById(int id) const;
    int Count() const { return static_cast<int>(Controllers.size()); }

  private:
    std::vector<std::unique_ptr<TController>> Controllers;
};

// The list of the open project, null while there is none. The project sets
// it; the list stays the setter's.
TControllerList* GetControllerList();
void SetControllerList(TControllerList* list);
