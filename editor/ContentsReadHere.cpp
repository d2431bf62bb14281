/*
 * Notes the loaded state and the mark before reading, since reading can change both; contents read
 * here stay until Release is called.
 */
#include "editor/ContentsReadHere.h"

#include "editor/MMIDrawWindow.h"

TContentsReadHere::TContentsReadHere(TMMIDrawWindow& window)
    : Window(window), ReadHere(!window.IsLoaded()),
      AlwaysInMemory(window.GetProperties()->AlwaysInMemory)
{
    if (ReadHere)
        Window.LoadContents(false);
}

void TContentsReadHere::Release()
{
    if (!ReadHere)
        return;
    Window.GetProperties()->AlwaysInMemory = AlwaysInMemory;
    Window.UnloadContents();
    // A second call then does nothing.
    ReadHere = false;
}
