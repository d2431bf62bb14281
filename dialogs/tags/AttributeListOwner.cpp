/*
 * Holds the one program-wide pointer to the open attribute list, without owning it.
 */
#include "dialogs/tags/AttributeListOwner.h"

namespace {

TAttributeListOwner* OpenList = nullptr;

} // namespace

TAttributeListOwner* OpenAttributeList() { return OpenList; }

void SetOpenAttributeList(TAttributeListOwner* list) { OpenList = list; }
