#pragma once
// What the tests of the recipe attributes share: a project in a folder the
// test chooses, whose file version the test sets and whose scan-error texts
// it gives; the parts of the records as each file version holds them; and a
// starter of operations with a name.

#include "dynattr/AttrReporter.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"

#include "support/EventRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"
#include "tags/ProjectInFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class RecipeProject : public ProjectInFolder {
  public:
    const char* ScanErrorText(int code) const override { return code == 7 ? "Timed out" : ""; }
};

class RecipeFixture : public testing::Test {
  protected:
    RecipeFixture() { SetFileVersion("A8.10a"); }
    static void SetFileVersion(const char* version) { CurrentFileVersion->Assign(version, 0); }
    static bool AtLeast(const char* version) { return CompareFileVersion(version) != fvOlder; }

    RecipeProject Project;
};

class NamedStarter : public TReportingManager {
  public:
    const wchar_t* GetManagerName() const override { return L"Morning Batch"; }
};

// The extension "rcp" as a new attribute holds it.
inline Bytes RcpPointer() { return VantikStringPointer("rcp", 4); }

// The base part of an enabled attribute of the kind bound to a plain tag;
// files older than "A8.0c" hold no permission word.
inline Bytes RecipeBasePart(std::uint32_t kind)
{
    return Concat({Word32(1), Word32(kind), NewRecord("TTag", {}), Word32(1),
                   CompareFileVersion("A8.0c") == fvOlder ? Bytes{} : Word32(0)});
}

// One reporter call: the event's message, and the box's text and caption
// ("" for a reporter that shows none).
struct ReporterCase {
    const char* Name;
    std::function<void(const TReportingManager*)> Call;
    std::string Message;
    std::string BoxText;
    std::string Caption;
};

// Each reporter called by the operator and by a manager logs one event of
// the category; only the operator's call shows a box, with the exclamation
// icon.
inline void ExpectReporterCases(int category, const std::vector<ReporterCase>& cases)
{
    const auto wide = [](const std::string& text) {
        return std::wstring(text.begin(), text.end());
    };
    const NamedStarter starter;
    for (const ReporterCase& c : cases) {
        for (const TReportingManager* manager : {static_cast<const TReportingManager*>(nullptr),
                                                 static_cast<const TReportingManager*>(&starter)}) {
            SCOPED_TRACE(testing::Message()
                         << c.Name << (manager ? " by manager" : " by operator"));
            const EventRecorder events;
            const MessageBoxRecorder boxes;
            c.Call(manager);
            ASSERT_EQ(events.Events.size(), 1U);
            EXPECT_EQ(events.Events[0].Category, category);
            EXPECT_EQ(events.Events[0].Code, 0);
            EXPECT_EQ(events.Events[0].Value, 0);
            EXPECT_EQ(events.Events[0].Text1, manager ? L"Morning Batch" : L"");
            EXPECT_EQ(events.Events[0].Text2, wide(c.Message));
            const bool shown = manager == nullptr && !c.BoxText.empty();
            ASSERT_EQ(boxes.Calls().size(), shown ? 1U : 0U);
            if (shown) {
                EXPECT_EQ(boxes.Calls()[0].Text, wide(c.BoxText));
                EXPECT_EQ(boxes.Calls()[0].Caption, wide(c.Caption));
                EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
            }
        }
    }
}

} // namespace testing_support
