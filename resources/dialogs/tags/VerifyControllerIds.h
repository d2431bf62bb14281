#pragma once
// Resource ids of the engine-verification dialog (TVerifyControllerDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_VERIFY_CONTROLLER "VerifyControllerDialog"
#define IDE_VERIFY_ENGINE_NAME 101
#define IDC_VERIFY_ENGINES 102
#define IDT_VERIFY_MESSAGE 103
#define IDR_VERIFY_NO_ENGINE 104
#define IDT_VERIFY_CHOOSE 105
#define IDR_VERIFY_REPLACE 106

// The questions the dialog asks, and the name it shows for an engine
// without one.
#define IDS_VERIFY_ENGINE_NOT_FOUND 7400
#define IDS_VERIFY_ENGINE_ID_MISMATCH 7401
#define IDS_VERIFY_UNKNOWN_ENGINE 7402
