#pragma once
// DaskelTools: stand-in for the three outside tools of the product that the
// configurator starts from its Tools and View menus: the SuperTrend log-file
// converter "DaskelTrendConvert.exe" and the tag information viewer
// "DaskelTagView.exe", each given the project folder in double quotes, and
// the runtime operator-log reader "DaskelLogDecrypt.exe", given nothing. The
// stand-in converts, shows and decrypts nothing: it records that it was
// started, so that the starts can be tested.

namespace daskel_tools {

inline constexpr const char* TrendConvertProgram = "DaskelTrendConvert.exe";
inline constexpr const char* TagViewProgram = "DaskelTagView.exe";
inline constexpr const char* LogDecryptProgram = "DaskelLogDecrypt.exe";

// The stand-in's environment, which a tool inherits from the program that
// starts it. DASKEL_TOOLS_LOG names the file each start is appended to, one
// line each, its three fields separated by tabs:
//   NAME<tab>COMMAND-LINE<tab>CURRENT-FOLDER
// NAME is the started file's name (one of the three above), COMMAND-LINE
// the command line as the tool received it.
inline constexpr const char* LogVariable = "DASKEL_TOOLS_LOG";

} // namespace daskel_tools
