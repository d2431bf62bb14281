#pragma once
// An editor of the project lists for the tests: registered with the project
// list gate while it lives, it records each list it is asked to hand back,
// and, while held, cannot hand back, as an editor with a modal window up
// over it cannot.

#include "project/ProjectListGate.h"

#include <set>

namespace testing_support {

class RecordingListEditor : public TProjectListEditor {
  public:
    RecordingListEditor() { RegisterProjectListEditor(*this); }
    ~RecordingListEditor() override { UnregisterProjectListEditor(*this); }
    RecordingListEditor(const RecordingListEditor&) = delete;
    RecordingListEditor& operator=(const RecordingListEditor&) = delete;

    bool MayHandBack(TProjectList) const override { return !Held; }
    void HandBack(TProjectList list) override { HandedBack.insert(list); }

    std::set<TProjectList> HandedBack;
    bool Held = false;
};

} // namespace testing_support
