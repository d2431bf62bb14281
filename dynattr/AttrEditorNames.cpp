#include "dynattr/AttrEditorNames.h"

const char* const EngineAttrEditorNames[EngineAttrKindCount] = {
    "DynAttrColorDialog",        // Line Color
    "DynAttrColorDialog",        // Fill Color
    "DynAttrColorDialog",        // Text Color
    "DynAttrVisibleBlinkDialog", // Visibility/Blink
    "DynAttrRotateDialog",       // Rotate
    "DynAttrSizeDialog",         // Horizontal Size
    "DynAttrSizeDialog",         // Vertical Size
    "DynAttrPositionDialog",     // Horizontal Position
    "DynAttrPositionDialog",     // Vertical Position
    "NOTUSED",                   // Horizontal Percent Fill
    "NOTUSED",                   // Vertical Percent Fill
    "DynAttrTextInDialog",       // Text In from Control Engine
    "DynAttrAlarmPointDialog",   // Alarm Point
    "DynAttrIConstStatDlg",      // Control Engine Status
};

const char* const OperatorAttrEditorNames[OperatorAttrKindLimit] = {
    "DynAttrPositionDialog",     // Horizontal Slider
    "DynAttrPositionDialog",     // Vertical Slider
    "DynAttrSendDataDialog",     // Send Value
    "DynAttrSendDiscreteDialog", // Send Discrete
    "DynAttrSendStringDialog",   // Send String
    "PopWindowDialog",           // Windows
    "NOTUSED",                   // Alarm Ack
    "DownloadRecipeDialog",      // Download Recipe
    "DynAttrUploadRecipeDialog", // Upload Recipe
    "DynAttrApplicationDialog",  // Launch Application
    "DynAttrScriptDialog",       // Execute Menu Item
    "DynAttrReadClearDialog",    // Read and Clear
    "NOTUSED",                   // Display Control Engine Status
};
