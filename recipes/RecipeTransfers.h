#pragma once
// The recipe transfers with a control engine as the engine status box
// (TOpenControllerDialog) stops them: a recipe download reads its recipe
// file through a download parser, an upload runs through an uploader. Only
// the runtime program transfers recipes; the configurator offers the cancel
// operations the status box calls.

// The parser of a recipe file that is being downloaded.
class TDownloadFileParser {
  public:
    // The configurator downloads nothing, so there is nothing to stop.
    void Cancel() {}
};

// A recipe upload in progress. Cancel raises a flag that the transfer
// consults between its steps.
class TUploader {
  public:
    void Cancel() { CancelRequested = 1; }
    bool IsCancelRequested() const { return CancelRequested != 0; }

  private:
    unsigned char CancelRequested = 0;
};
