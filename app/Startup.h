#pragma once
// The steps of the program's start before the application object runs: the
// program's own services behind the lower layers' seams, the per-user
// registry key, COM and the picture helper library, the check of the
// strategy-database library, the single running instance and the main
// frame's first show command.

#include "app/StartupKey.h"

#include <windows.h>

#include <string>

// Connects the lower layers to the program's own services: the kit reports
// refused input and the failures its callbacks caught through the program's
// message box (failures also to the abort log), the SuperTrends' polling
// reads the OPC client's ready flag, and a graphic whose alarm-point binding
// the points change marks its draw window modified. Called once at start,
// before any window exists.
void ConnectProgramServices();
// Connects the project to the dialogs it shows through seams: the notice of
// a missing strategy file, the progress box of the I/O scanner tag
// regeneration and the Integer 64 notice. Called once at start; tests that
// open projects install their own answers instead.
void ConnectProgramDialogs();

// COM, then the picture helper library (DaskelPng), which starts GDI+ for
// the pictures. Called at start, before any picture is imported or drawn.
void InitializeComAndPictures();
// The two again, in the same order: COM, then the picture helper library.
void UninitializeComAndPictures();

// The former product's start-up key, whose settings a first start takes over.
inline constexpr const char* FormerStartupKeyPath =
    "Software\\Vantik\\PelDisplay\\Configurator\\Start up";

// Opens the start-up key, or on a first start creates it, copies into it
// every value of the former key but the project name and the recently used
// projects, and writes "SymFac". False, after a message, only when the key
// can be neither opened nor created.
bool CreateRegistryHive(const std::string& keyPath = TStartupKey().GetPath(),
                        const char* formerKeyPath = FormerStartupKeyPath);
// Writes "SymFac", the Symbol Factory's folder (the working directory's
// "SymbolFactory"), into the open key; true when it was written.
bool SetSymbolFactoryLocation(HKEY key);

// The strategy-database library's release that the program is built for.
inline constexpr const char* ExpectedStrategyLibraryVersion = "R10.5b";
// True when the loaded strategy-database library (PelCdb.dll) is of the
// expected release; otherwise shows the fatal message naming the release
// loaded, or the library's file when its release cannot be read, and the
// one expected, and answers false.
bool CheckStrategyDllVersion();
// The same check of a release text as read from the loaded library (empty
// when it could not be read) and of the library's file (its path, or its
// name when it is not loaded).
bool CheckStrategyDllVersion(const char* loadedVersion, const std::string& libraryFile);

// The mutex that marks the running configurator; a second start finds it.
inline constexpr const char* InstanceMutexName = "MMI PELCONFIGURATOR MULTIPLE INSTANCE MUTEX";
// Restores the running configurator's main frame when it is minimised and
// brings it to the front.
void BringRunningInstanceForward();

// The show command of the main frame: maximised when the key's "Maximized"
// is non-zero, otherwise the caller's.
int StartupShowCommand(int showCommand, const TStartupKey& key = TStartupKey());
