#pragma once
// The kinds of dynamic attributes, numbered as their string-table
// enumerations: engine-driven kinds (a tag value changes the graphic) and
// operator-driven kinds (the operator acts through the graphic).

// Engine-driven kinds.
inline constexpr int LineColorKind = 0;
inline constexpr int FillColorKind = 1;
inline constexpr int TextColorKind = 2;
inline constexpr int VisibilityBlinkKind = 3;
inline constexpr int RotateKind = 4;
inline constexpr int HorizontalSizeKind = 5;
inline constexpr int VerticalSizeKind = 6;
inline constexpr int HorizontalPositionKind = 7;
inline constexpr int VerticalPositionKind = 8;
inline constexpr int TextInKind = 11;
inline constexpr int AlarmPointKind = 12;
inline constexpr int ContStatKind = 13;
inline constexpr int EngineAttrKindCount = 14;

// Operator-driven kinds.
inline constexpr int HorizontalSliderKind = 0;
inline constexpr int VerticalSliderKind = 1;
inline constexpr int SendValueKind = 2;
inline constexpr int SendDiscreteKind = 3;
inline constexpr int SendStringKind = 4;
inline constexpr int WindowsKind = 5;
inline constexpr int AlarmAckKind = 6;
inline constexpr int DownloadRecipeKind = 7;
inline constexpr int UploadRecipeKind = 8;
inline constexpr int LaunchApplicationKind = 9;
inline constexpr int ExecuteMenuItemKind = 10;
inline constexpr int ReadClearKind = 11;
inline constexpr int DisplayContStatKind = 12;
// One past the highest operator-driven kind: Display Control Engine Status
// (12) has a table row but lies outside the named range of
// OperatorAttrKindNameId and OperatorAttrKindCount().
inline constexpr int OperatorAttrKindLimit = 13;
