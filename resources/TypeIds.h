#pragma once
// The type ids of the persistent classes, which IsA answers, each named by
// its class. Streams store stream names, not these numbers; the program
// compares them to tell objects' classes apart. A test pins the id of every
// registered stream class.

namespace TypeId {

// The graphic model.
inline constexpr int TPointCollection = 10003;
inline constexpr int TMMIColor = 10004;
inline constexpr int TMMIPen = 10005;
inline constexpr int TTextPen = 10006;
inline constexpr int TMMIBrush = 10007;
inline constexpr int TMMIPoint = 10008;
inline constexpr int TMathRect = 10023;
inline constexpr int TGraphSpace = 10032;
inline constexpr int TIndexColor = 10036;
inline constexpr int TSystemColor = 10037;
inline constexpr int TMMIPalette = 10038;
inline constexpr int TLogColor = 10100;

// Files.
inline constexpr int TFile = 10501;

// The dialog base and the projects.
inline constexpr int TMMIDialog = 10907;
inline constexpr int TMMIProject = 10908;
inline constexpr int TConProject = 10909;

// Dynamic objects and their attributes.
inline constexpr int TDynamicObject = 10920;
inline constexpr int TDynObjInterface = 10921;
inline constexpr int TDynamicAttr = 10941;

// Tags.
inline constexpr int TTag = 10975;
inline constexpr int TQuelan200Tag = 10976;

// Strings, string resources, time stamps and strategy-file stamps.
inline constexpr int TStringResource = 10983;
inline constexpr int TVantikString = 11000;
inline constexpr int TTimeDate = 11010;
inline constexpr int TINIFileManager = 11041;
inline constexpr int TVantikStringW = 11071;
inline constexpr int TStringResourceW = 11072;

} // namespace TypeId
