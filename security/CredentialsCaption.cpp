/*
 * Holds the caption as one plain pointer shared by all threads.
 */
#include "security/CredentialsCaption.h"

namespace {

const char* Caption = nullptr;

} // namespace

void SetCredentialsCaption(const char* text) { Caption = text; }

const char* GetCredentialsCaption() { return Caption; }
