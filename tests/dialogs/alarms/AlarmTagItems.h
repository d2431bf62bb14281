#pragma once
// Engine Mixer's items that the tag entry's tests meet: an integer, an
// integer table, an analog point listed for its fields, a discrete input
// and a string that no alarm point takes.

#include "tags/ItemTypes.h"

#include "dialogs/tags/AttributeDialogTesting.h"

inline void AddAlarmTagItems(testing_support::MixerItems& mixer)
{
    mixer.AddItem("Speed", 11, itInteger);
    mixer.AddItem("Levels", 12, itIntegerTable, 10);
    mixer.AddItem("Temp", 14, itAnalogInputPoint);
    mixer.AddItem("Pump1", 15, itDigitalNonMultifunctionInputPoint);
    mixer.AddItem("Label", 16, itString);
}
