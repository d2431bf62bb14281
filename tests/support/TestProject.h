#pragma once
// A project context that answers as a plain new project: US dates, current
// file formats, no colours of its own. Tests derive from it and override the
// few answers they drive. Made Opened, it is the open project while it
// lives; made Detached, it is only handed to the code under test.

#include "foundation/system/ProjectContext.h"

namespace testing_support {

class TestProject : public TProjectContext {
  public:
    enum Registration { Opened, Detached };

    explicit TestProject(Registration registration = Opened) : Registered(registration == Opened)
    {
        if (Registered)
            SetOpenProject(this);
    }
    ~TestProject() override
    {
        if (Registered)
            SetOpenProject(nullptr);
    }
    TestProject(const TestProject&) = delete;
    TestProject& operator=(const TestProject&) = delete;

    int IsA() const override { return 0; }
    void SetOlderFile() override {}
    void SetScannerTagsCurrent(bool) override {}
    RECT DialogCentringRect() const override { return {}; }
    TCustomColors& CustomColorTable() override { return Colors; }
    bool DateFormatMonthFirst() const override { return true; }
    bool LegacyDateFileFormat() const override { return false; }
    bool SaveLogFilesAsAscii() const override { return false; }

  private:
    bool Registered;
    TCustomColors Colors{};
};

} // namespace testing_support
