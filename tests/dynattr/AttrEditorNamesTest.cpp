/*
 * Pins two tables that give an editor name for each attribute kind number, one for engine kinds
 * and one for operator kinds. Each test lists the expected names in kind order and walks the table
 * by index, so a reordered, inserted or renamed entry fails here. Some entries hold the text
 * NOTUSED rather than a null pointer.
 */
#include "dynattr/AttrEditorNames.h"

#include <gtest/gtest.h>

TEST(AttrEditorNames, EngineAttributeKinds)
{
    // The position in this list is the kind number. The constant fixes the size: one name too many
    // does not compile, and one too few leaves a null pointer that EXPECT_STREQ reports as a
    // mismatch.
    const char* const expected[EngineAttrKindCount] = {"DynAttrColorDialog",
                                                       "DynAttrColorDialog",
                                                       "DynAttrColorDialog",
                                                       "DynAttrVisibleBlinkDialog",
                                                       "DynAttrRotateDialog",
                                                       "DynAttrSizeDialog",
                                                       "DynAttrSizeDialog",
                                                       "DynAttrPositionDialog",
                                                       "DynAttrPositionDialog",
                                                       "NOTUSED",
                                                       "NOTUSED",
                                                       "DynAttrTextInDialog",
                                                       "DynAttrAlarmPointDialog",
                                                       "DynAttrIConstStatDlg"};
    // The kind goes into the failure message because the names repeat, so the name alone would not
    // tell which entry differs.
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        EXPECT_STREQ(EngineAttrEditorNames[kind], expected[kind]) << kind;
}

TEST(AttrEditorNames, OperatorAttributeKinds)
{
    // Sized by the limit, not by the count of named kinds, so the last entry, index 12, is checked
    // as well.
    const char* const expected[OperatorAttrKindLimit] = {"DynAttrPositionDialog",
                                                         "DynAttrPositionDialog",
                                                         "DynAttrSendDataDialog",
                                                         "DynAttrSendDiscreteDialog",
                                                         "DynAttrSendStringDialog",
                                                         "PopWindowDialog",
                                                         "NOTUSED",
                                                         "DownloadRecipeDialog",
                                                         "DynAttrUploadRecipeDialog",
                                                         "DynAttrApplicationDialog",
                                                         "DynAttrScriptDialog",
                                                         "DynAttrReadClearDialog",
                                                         "NOTUSED"};
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        EXPECT_STREQ(OperatorAttrEditorNames[kind], expected[kind]) << kind;
}
