#pragma once
// The services around the runtime's operator log "RuntimeLogging.LOG": where
// the log file goes and the header it starts with, the operator identity its
// lines carry (the Windows user, a substitute the runtime puts in that
// user's place, the computer), the system text of the last error, and the
// record an operator action builds to be logged. The runtime program sets
// the writer and the title; the configurator sets neither, so its log set-up
// does nothing and its actions record nothing.

class TFileAccess;
class TVantikStringW;

// The writer of the runtime log, not owned; null while none is set (the
// configurator).
TFileAccess* RuntimeLogWriter();
void SetRuntimeLogWriter(TFileAccess* writer);

// The first text of the log header; empty until the runtime sets it. Null
// empties it.
const char* RuntimeLogTitle();
void SetRuntimeLogTitle(const char* title);

// The name of the runtime log file, which its path is completed with.
inline constexpr const char* RuntimeLogFileName = "RuntimeLogging.LOG";

// Sets the writer's path and header for the open project: a log named from a
// string takes "LOG" as its file extension; a log in the project folder is
// named after the project file, with the extension "LOG"; any other log that
// is not named from a string gets RuntimeLogFileName behind its folder
// unless its path holds that name already (letter case counting). The header
// is the title, an empty line, "Line Formats:" and the two line formats,
// then two empty lines. Without a writer, or without an open project that
// has a file, nothing changes. Always answers 1.
int PrepareRuntimeLogFile();

// Capacities of the identity texts, in characters with the terminator.
inline constexpr int RuntimeUserNameSize = 256;
inline constexpr int RuntimeComputerNameSize = 16;

// The name written as "User" in log lines: the account of the thread that
// last refreshed it (at most 255 characters), or the substitute while one is
// swapped in. Empty until the first refresh.
const TVantikStringW& RuntimeUserName();
void RefreshRuntimeUserName();
// The name written as "Computer" in log lines; empty until the first
// refresh, and when the system does not answer.
const TVantikStringW& RuntimeComputerName();
void RefreshRuntimeComputerName();

// A name that stands in for the Windows user for one Begin/End pair: Set
// keeps it (at most 255 characters) and arms the substitution; Begin puts it
// in place of the user name, once, while armed; End puts the user name back
// when Begin swapped it out, disarms and forgets the substitute, and answers
// 0. Begin unarmed and End after End change nothing.
void SetSubstituteRuntimeUser(const wchar_t* name);
void BeginSubstituteRuntimeUser();
int EndSubstituteRuntimeUser();

// Shows the system's text for the calling thread's last error (at most 511
// characters) in an exclamation box with the caption, owned by the focus
// window. A code the system has no text for shows nothing.
void ShowLastErrorMessage(const char* caption);

// Built by an operator action after it acted (the launched command line, the
// executed menu item's text) and destroyed at once. The runtime's log takes
// the action; the configurator keeps no operator log, so the record keeps
// nothing and writes nothing.
class TRuntimeLogAction {
  public:
    TRuntimeLogAction(const char* text, int a, int b, int c);
    TRuntimeLogAction(const TRuntimeLogAction&) = delete;
    TRuntimeLogAction& operator=(const TRuntimeLogAction&) = delete;
};
