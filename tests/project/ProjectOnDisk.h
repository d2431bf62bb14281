#pragma once
// Projects written to a folder of the test's own, as the program writes
// them: a window file for each window (unless told otherwise), then the
// project file listing every window. Also what tests of opened projects
// look at: the window records a project file lists, the ids of a project's
// draw windows.

#include "project/ConProject.h"

#include "foundation/system/File.h"
#include "project/Drawings.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "project/WindowRecordLoader.h"

#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct DiskWindow {
    std::wstring Name;
    int Id;
    std::uint32_t Style = TWindowProperties::DefaultStyle;
    // False: the project lists the window, but no file of it is written.
    bool WithFile = true;
};

class ProjectOnDisk {
  public:
    ProjectOnDisk(const std::string& folderPrefix, const std::vector<DiskWindow>& windows,
                  const std::string& projectName = "Plant.UUI")
        : Folder(folderPrefix), Path(Folder.In(projectName))
    {
        TConProject writer;
        writer.ProjectFile->SetPath(Path.c_str());
        for (const DiskWindow& window : windows) {
            const std::unique_ptr<TWindowProperties> properties =
                WindowPropertiesFor(window.Name.c_str(), window.Id);
            properties->Style = window.Style;
            auto* drawWindow = new TMMIDrawWindow(nullptr, properties.get());
            writer.Drawings->Add(drawWindow);
            if (window.WithFile) {
                EXPECT_EQ(writer.WriteWindowFile(drawWindow), -1);
            }
        }
        EXPECT_EQ(writer.WriteProjectFile(), -1);
    }

    std::string WindowFile(int id) const { return WindowFilePath(daskel::TFile(Path.c_str()), id); }

    TempFolder Folder;
    std::string Path;
};

inline void OverwriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Takes the window records the project file's reader hands on, loading
// nothing, while it lives.
class RecordsTaken : public TWindowRecordLoader {
  public:
    RecordsTaken() { SetWindowRecordLoader(this); }
    ~RecordsTaken() override { SetWindowRecordLoader(nullptr); }
    RecordsTaken(const RecordsTaken&) = delete;
    RecordsTaken& operator=(const RecordsTaken&) = delete;

    bool LoadWindows(TMMIProject&, std::vector<TWindowRecord>& records, owl::TWindow*) override
    {
        Records = records;
        return true;
    }

    std::vector<TWindowRecord> Records;
};

// The name and id of each record the project file lists.
inline std::vector<std::pair<std::wstring, int>> ListedWindows(const std::string& projectPath)
{
    TConProject project;
    RecordsTaken taken;
    EXPECT_EQ(project.Open(projectPath.c_str(), nullptr), -1);
    std::vector<std::pair<std::wstring, int>> listed;
    for (const TWindowRecord& record : taken.Records)
        listed.emplace_back(record.Name, record.Id);
    return listed;
}

// The ids of the project's draw windows, in order.
inline std::vector<int> WindowIdsOf(const TMMIProject& project)
{
    std::vector<int> ids;
    for (int i = 0; i < project.Drawings->Count(); ++i)
        ids.push_back(project.Drawings->At(i)->GetWindowId());
    return ids;
}

} // namespace testing_support
