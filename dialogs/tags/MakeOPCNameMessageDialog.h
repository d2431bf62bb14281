#pragma once
// TMakeOPCNameMessageDialog: the modeless box shown while the project
// regenerates the item addresses of its control-engine tags. Its status
// line names the list or window being processed; Cancel stops the
// regeneration through the open project's stop flag and closes the box.

#include "project/ScannerProgress.h"
#include "ui/MMIDialog.h"

class TVantikString;
class TVantikStringW;

class TMakeOPCNameMessageDialog : public TMMIDialog, public TScannerProgressBox {
  public:
    explicit TMakeOPCNameMessageDialog(owl::TWindow* parent);

    void Show() override;
    bool IsShown() const override;
    void SetStatusText(const char* text) override;
    void SetStatusText(const TVantikString& text);
    void SetStatusTextW(const wchar_t* text) override;
    void SetStatusTextW(const TVantikStringW& text);
    void Close(int result) override;

    const char* NameOf() const override { return "TMakeOPCNameMessageDialog"; }

  private:
    HWND StatusLine() const;
    void CmStopRegeneration();

    DECLARE_RESPONSE_TABLE(TMakeOPCNameMessageDialog);
};

// The program's shell installs it as the project's maker of progress boxes.
std::unique_ptr<TScannerProgressBox> MakeScannerProgressBox(owl::TWindow* parent);
