#pragma once
// The caption of the credentials prompt while a permission check runs: the
// check sets it before it asks a permission list and clears it afterwards,
// so the prompt tells the operator which list it is verifying.

// Null clears the caption. The text is not copied: callers pass literals.
void SetCredentialsCaption(const char* text);
// The caption set, or null.
const char* GetCredentialsCaption();
