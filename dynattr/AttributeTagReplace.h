#pragma once
// The Replace Tags step the project-wide lists share for one attribute of
// an item: the request applied to the attribute's own control-engine tag.

class TDynObjInterface;
class TDynamicAttr;
class TQuelan200Tag;
class TVantikStringW;
struct TReplaceTagRequest;

// The tag a list's replace may change: the attribute's control-engine tag
// while the attribute is enabled; null for a disabled attribute and for any
// other tag.
TQuelan200Tag* ReplaceableTag(const TDynamicAttr& attribute);

// The request on the attribute's replaceable tag, as the lists apply it
// (ReplaceTagByRequest): the engine, item name, element index, bit index or
// refresh group replaced, or the exact text in the item name when the
// request changes tag names. A failed exact-text change is recorded under
// the historical-log kind, whichever list walks (the sound list records its
// own text failures). Changes count in TQuelan200Tag::ReplacedTagCount.
void ReplaceTagInAttribute(TDynamicAttr& attribute, const TReplaceTagRequest& request);

// The request on every attribute of a list item's container, in the lists'
// order: the engine-driven attributes, the other objects (the triggers),
// then the operator-driven attributes. Each replaceable tag gets
// ReplaceTagByRequest; a failed exact-text change is recorded under
// failureKind.
void ReplaceContainerTags(const TDynObjInterface& objects, const TReplaceTagRequest& request,
                          int failureKind);

// One named item of a list (a snapshot, a window or application manager):
// the exact-text search on its name when the request changes object texts,
// then, when it has a container, the name becomes the report's current
// object and ReplaceContainerTags walks the container.
void ReplaceNamedItemTags(TVantikStringW& name, const TDynObjInterface* objects,
                          const TReplaceTagRequest& request, int failureKind);
