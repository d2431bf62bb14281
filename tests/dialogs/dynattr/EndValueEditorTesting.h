#pragma once
// What the tests of the size and position editors add to those of every
// engine-driven editor: the texts of the shared readers' refusals, and the
// outcome of one OK.

#include "owl/Dialog.h"

#include "support/DialogDriving.h"

#include "dialogs/dynattr/EngineEditorTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace testing_support {

inline constexpr const char* Int64RangeText =
    "Value must be between -9223372036854775808 and 9223372036854775807";
inline constexpr const char* IntRangeText =
    "Integer not within required range:\n -2147483648 <= value <= 2147483647";
// The float reader names only the lower bound of an unbounded range.
inline constexpr const char* BeyondFloatText =
    "Numeric value must be -340282346638528859811704183484516925440.000 or greater";

class EndValueEditorTest : public EngineEditorTest {
  protected:
    // OK on the filled dialog: with balloonAt 0 it closes without a
    // balloon; otherwise it stays open with the one error balloon at that
    // control, and is cancelled.
    void ExpectOk(owl::TDialog& dialog, int balloonAt, const char* title, const char* text)
    {
        Balloons.Clear();
        Press(dialog, IDOK);
        if (balloonAt == 0) {
            EXPECT_FALSE(dialog.IsWindow());
            EXPECT_TRUE(Balloons.Calls().empty());
            return;
        }
        EXPECT_TRUE(dialog.IsWindow());
        Balloons.ExpectOnlyError(GetDlgItem(dialog.GetHandle(), balloonAt), title, text);
        dialog.Destroy(IDCANCEL);
    }
};

} // namespace testing_support
