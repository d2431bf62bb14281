#pragma once
// The editor-context flags: what the attribute dialogs tell the editors
// they open and the tag pickers those editors open about where they run.
// The dialog that opens an editor or a picker sets them first; the editors
// and pickers read them while they run and leave them as they are.

// The tag is written to: input item types and read-only fields are not
// offered.
extern bool WriteMode;
// A discrete is written: charts and some fields are not offered, and a
// missing bit asks before all bits are written.
extern bool DiscreteWriteMode;
// Only the field kind ReadClearField is offered.
extern bool ReadClearMode;
extern int ReadClearField;
// The picker chooses a discrete, or a value.
extern bool DiscreteSelection;
extern bool ValueSelection;
// A value picker also accepts a bit.
extern bool BitInValueMode;
// The Visibility/Blink editor runs on a GIF picture, which shows or hides
// but does not blink: only the states a picture can take are offered. Read
// while the editor's window is created.
extern bool GifVisibilityMode;

// The write, discrete and read-and-clear modes and the read-and-clear field
// as they stood when it was made, for a dialog that sets its own to give
// back.
struct TWriteModes {
    bool Write = WriteMode;
    bool Discrete = DiscreteWriteMode;
    bool ReadClear = ReadClearMode;
    int Field = ReadClearField;

    void Restore() const
    {
        WriteMode = Write;
        DiscreteWriteMode = Discrete;
        ReadClearMode = ReadClear;
        ReadClearField = Field;
    }
};
