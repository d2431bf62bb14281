#pragma once
// The opacities of a group's members, and at any depth of the members of
// groups among them, kept so that they can be given back after a preview
// changed them.

#include <utility>
#include <vector>

class TGraphic;
class TPicture;

class TOpacitySnapshot {
  public:
    // Null keeps nothing.
    explicit TOpacitySnapshot(const TPicture* group);

    // Every graphic kept gets its opacity back.
    void Restore() const;

  private:
    std::vector<std::pair<TGraphic*, int>> Saved;
};
