#pragma once
// TCredentialsDialog: asks for a Windows user name, password and domain. It
// opens with the workstation's domain, or with none when the accounts are
// the local computer's (a workgroup, or a domain whose controller does not
// answer for its users), under the caption the running permission check
// set. On OK it also tells whether the user name is one of the runtime
// users that the global permission list grants. Accounts and the domain
// come from the installed account directory.

#include "ui/MMIDialog.h"

#include <cstdint>
#include <string>

// The data exchanged with the caller: texts of at most 79 characters, each
// NUL-terminated.
struct TCredentialsBuffer {
    static constexpr int TextRoom = 80;

    wchar_t UserName[TextRoom];
    wchar_t Password[TextRoom];
    wchar_t Domain[TextRoom];
    // 1 when the user name is a runtime user the global list grants.
    std::uint8_t RuntimeUser;
};

class TCredentialsDialog : public TMMIDialog {
  public:
    // In: the password and the domain shown (the set-up then puts the
    // workstation's domain and an empty password in their place). Out, on
    // OK: the user name, password and domain typed, and the runtime-user
    // flag.
    TCredentialsDialog(owl::TWindow* parent, TCredentialsBuffer& buffer);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TCredentialsDialog"; }

  protected:
    void SetupWindow() override;
    void TransferData(owl::TTransferDirection direction) override;

  private:
    // Empties the domain field when the local computer answers for the
    // users rather than the domain's controller.
    void ChooseAccountSource();

    TCredentialsBuffer& Buffer;
    // Empty when the domain has none.
    std::wstring DomainController;
};
