/*
 * Holds one program-wide pointer to an undo recorder and forwards calls to it; with none
 * installed, recording still answers true, so callers can go ahead with their change.
 */
#include "shapes/SelectionUndo.h"

namespace {

TSelectionUndo* InstalledUndo = nullptr;

} // namespace

TSelectionUndo* GetSelectionUndo() { return InstalledUndo; }

void SetSelectionUndo(TSelectionUndo* undo) { InstalledUndo = undo; }

bool RecordAttributeChangeUndo(TChosen* selection, int groupFlag, const char* label, int ask)
{
    return InstalledUndo == nullptr
        || InstalledUndo->RecordAttributeChangeUndo(selection, groupFlag, label, ask);
}

void ReplaceObjectInUndo(TGraphic* old, TGraphic* replacement)
{
    if (InstalledUndo != nullptr)
        InstalledUndo->ReplaceObjectInUndo(old, replacement);
}
