/*
 * Undo and Redo share one routine that writes whole stored values, whatever the current settings
 * are.
 */
#include "app/UndoConfigOptionsNode.h"

#include "app/ConMainWindow.h"
#include "project/MMIProject.h"

// Both option sets are copied, but the frame is only pointed to and must outlive the node.
UndoConfigOptionsNode::UndoConfigOptionsNode(TConMainWindow* frame, const TConfigOptions& before,
                                             const TConfigOptions& after)
    : UndoNode(1, "Configurator Options"), Frame(frame), Before(before), After(after)
{}

void UndoConfigOptionsNode::Put(const TConfigOptions& options) const
{
    Frame->SetReloadPrevious(options.ReloadPrevious);
    if (CurrentProject != nullptr)
        CurrentProject->SetAutoIncrementVersion(options.AutoIncrementVersion);
}
