#pragma once
// Records the common dialogs of one kind that a test causes and answers them
// in place of the user, so no test ever waits on one.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

// The hook every test program starts with for each kind of common dialog: a
// dialog nobody expected is reported as a test failure and cancelled.
template <class TDialog>
void InstallUnexpectedCommonDialogHook()
{
    TDialog::TestHook.Set([](HWND, typename TDialog::TData&) {
        ADD_FAILURE() << "unexpected common dialog " << typeid(TDialog).name();
        return IDCANCEL;
    });
}

// All the kit's common dialogs.
void InstallUnexpectedCommonDialogHooks();

// The system's dialogs of a kind shown for real while the object lives.
template <class TDialog>
class RealCommonDialogs {
  public:
    RealCommonDialogs() { TDialog::TestHook.Set(nullptr); }
    ~RealCommonDialogs() { InstallUnexpectedCommonDialogHook<TDialog>(); }
    RealCommonDialogs(const RealCommonDialogs&) = delete;
    RealCommonDialogs& operator=(const RealCommonDialogs&) = delete;
};

template <class TDialog>
class CommonDialogRecorder {
  public:
    using TData = typename TDialog::TData;

    // Answers each run: the answer may change the data as the user's choice
    // would; what it returns is the dialog's result.
    explicit CommonDialogRecorder(std::function<int(TData&)> answer)
    {
        TDialog::TestHook.Set([this, answer = std::move(answer)](HWND owner, TData& data) {
            Owners.push_back(owner);
            return answer(data);
        });
    }
    ~CommonDialogRecorder() { InstallUnexpectedCommonDialogHook<TDialog>(); }
    CommonDialogRecorder(const CommonDialogRecorder&) = delete;
    CommonDialogRecorder& operator=(const CommonDialogRecorder&) = delete;

    // The owner window of each run.
    const std::vector<HWND>& Calls() const { return Owners; }

  private:
    std::vector<HWND> Owners;
};
