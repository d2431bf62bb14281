#pragma once
// The project's runtime options that the operator prompts follow.

// Whether the value and string prompts start empty instead of offering the
// last entry ("Clear Send Dialog Input"); off without a project.
bool ProjectClearsPromptInput();
