#pragma once
// The type ids of the persistent classes, which IsA answers, each named by
// its class. Streams store stream names, not these numbers; the program
// compares them to tell objects' classes apart. A test pins the id of every
// registered stream class.

namespace TypeId {

// Frame windows and their scroller.
inline constexpr int TGWindow = 10002;
inline constexpr int TGScroller = 10101;
// The screen window; not a stream class.
inline constexpr int TMMIDrawWindow = 10904;
inline constexpr int TConDrawWindow = 10905;
// The draw window of a web page, to which no drawing tool adds graphics.
inline constexpr int TURLWindow = 11066;

// The graphic model.
inline constexpr int TPointCollection = 10003;
inline constexpr int TMMIColor = 10004;
inline constexpr int TMMIPen = 10005;
inline constexpr int TTextPen = 10006;
inline constexpr int TMMIBrush = 10007;
inline constexpr int TMMIPoint = 10008;
inline constexpr int TLogPort = 10021;
inline constexpr int TPort = 10022;
inline constexpr int TMathRect = 10023;
inline constexpr int TGraphSpace = 10032;
inline constexpr int TIndexColor = 10036;
inline constexpr int TSystemColor = 10037;
inline constexpr int TMMIPalette = 10038;
inline constexpr int TLogColor = 10100;

// Screen objects.
inline constexpr int TMMILabel = 10009;
inline constexpr int TGraphic = 10010;
inline constexpr int TShape = 10011;
inline constexpr int TLine = 10012;
inline constexpr int TRectangle = 10013;
inline constexpr int TEllipse = 10014;
inline constexpr int TEllipticalArc = 10015;
inline constexpr int TPie = 10016;
inline constexpr int TPolyshape = 10017;
inline constexpr int TPolygon = 10018;
inline constexpr int TPolyline = 10019;
inline constexpr int TRoundRect = 10020;
inline constexpr int TChooser = 10024;
inline constexpr int TPicture = 10025;
inline constexpr int TPolymark = 10027;
inline constexpr int TMMIIcon = 10028;
inline constexpr int TMMIRegion = 10029;
inline constexpr int TCurve = 10030;
inline constexpr int TBezier = 10031;
inline constexpr int TMMIBitmap = 10033;
inline constexpr int TLogBitmap = 10034;
inline constexpr int TSubpicture = 10035;
inline constexpr int TMetafile = 10039;
inline constexpr int TTrend = 11020;
inline constexpr int TTrendPen = 11021;
inline constexpr int TChosen = 11040;
inline constexpr int TAlarm = 11043;
inline constexpr int TSuperTrend = 11050;
inline constexpr int TSuperTrendPen = 11051;
inline constexpr int TXYValue = 11052;
inline constexpr int TXYPlot = 11053;
inline constexpr int TJpeg = 11055;
inline constexpr int TTable = 11056;
inline constexpr int TButtonGraphic = 11058;
inline constexpr int TDAPIDButton = 11063;
inline constexpr int TDACombo = 11065;
inline constexpr int TURLControl = 11067;
inline constexpr int TGIF = 11070;
inline constexpr int TPNG = 11073;

// Files.
inline constexpr int TFile = 10501;

// Printing and the main frame's base.
inline constexpr int TGPrinter = 10101;
inline constexpr int TMMIWindow = 10901;

// The dialog base and the projects.
inline constexpr int TMMIDialog = 10907;
// The owner-drawn list box of dialogs; not a stream class.
inline constexpr int TODListBox = 10985;
inline constexpr int TMMIProject = 10908;
inline constexpr int TConProject = 10909;

// The project's sets of draw windows.
inline constexpr int TDrawings = 11037;
inline constexpr int TSubDrawings = 11038;

// The project's runtime options and the settings of its windows.
inline constexpr int TRunTimeSetup = 11033;
inline constexpr int TWindowProperties = 10986;

// Dynamic objects and their attributes.
inline constexpr int TDynamicObject = 10920;
inline constexpr int TDynObjInterface = 10921;
inline constexpr int TTrigger = 10926;
inline constexpr int TDynamicAttr = 10941;
inline constexpr int TDynAttrHistLog = 10942;
inline constexpr int TDynAttrAlarm = 10943;
inline constexpr int TDynAttrGraphic = 10944;
inline constexpr int TDynAttrSize = 10946;
inline constexpr int TDynAttrPosition = 10947;
inline constexpr int TDynAttrColor = 10948;
inline constexpr int TDynAttrVisibleBlink = 10949;
inline constexpr int TDynAttrTextIn = 10950;
inline constexpr int TDynAttrSendData = 10951;
inline constexpr int TDynAttrRotate = 10952;
inline constexpr int TDynAttrSlider = 10953;
inline constexpr int TDynAttrNotification = 10954;
inline constexpr int TDynAttrSendDiscrete = 10955;
inline constexpr int TDynAttrSendString = 10956;
inline constexpr int TDynAttrApplication = 10957;
inline constexpr int TDynAttrAlarmPoint = 10958;
inline constexpr int TDynAttrContStat = 10959;
inline constexpr int TDynAttrInputContStat = 10960;
inline constexpr int TDynAttrReadClear = 10961;
inline constexpr int TPopWindowItem = 11028;
inline constexpr int TDynAttrPopWindow = 11029;
inline constexpr int TDynAttrDownloadRecipe = 11035;
inline constexpr int TDynAttrUploadRecipe = 11036;
inline constexpr int TDynAttrScript = 11039;

// Window and application managers and their lists. The window-manager list
// answers the same id as the historic-log list.
inline constexpr int TWindowManagerList = 10924;
inline constexpr int TWindowManager = 10927;
inline constexpr int TApplicationManager = 10929;
inline constexpr int TAppMangList = 10930;

// Tags.
inline constexpr int TTag = 10975;
inline constexpr int TQuelan200Tag = 10976;
inline constexpr int TEventTag = 10977;
inline constexpr int TDrawWindowTag = 10978;
inline constexpr int TTimerTag = 10980;
inline constexpr int TPCPort = 10984;

// Historic logs and snapshots.
inline constexpr int THistoricLog = 10922;
inline constexpr int THistoricLogList = 10924;
inline constexpr int THistoricLogPoint = 10925;
inline constexpr int TSnapshotDO = 11068;
inline constexpr int TSnapshotDOMgr = 11069;

// Control engines.
inline constexpr int TController = 10981;
inline constexpr int TControllerList = 10982;

// Refresh groups.
inline constexpr int TRefreshTime = 11022;
inline constexpr int TRefreshTimeList = 11023;

// Recipe managers.
inline constexpr int TRecipeManager = 10931;
inline constexpr int TRecipeManagerList = 10932;

// Runtime user groups.
inline constexpr int TLoginUserGroup = 11074;

// Log files.
inline constexpr int TFileAccess = 11026;

// Alarms, sounds and the event log.
inline constexpr int TAlarmDataBase = 10923;
inline constexpr int TEventMessageLog = 11025;
inline constexpr int TSoundItem = 11031;
inline constexpr int TSoundList = 11032;
inline constexpr int TAlarmPoint = 11044;
inline constexpr int TAlarmSound = 11045;
inline constexpr int TAlarmPointDataBase = 11046;
inline constexpr int TAlarmingSetup = 11047;
inline constexpr int TAlarmColumnFormat = 11048;

// Strings, string resources, time stamps and strategy-file stamps.
inline constexpr int TStringResource = 10983;
inline constexpr int TVantikString = 11000;
inline constexpr int TTimeDate = 11010;
inline constexpr int TINIFileManager = 11041;
inline constexpr int TVantikStringW = 11071;
inline constexpr int TStringResourceW = 11072;

} // namespace TypeId
