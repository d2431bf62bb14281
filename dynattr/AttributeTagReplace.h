#pragma once
// The Replace Tags step the project-wide lists share for one attribute of
// an item: the request applied to the attribute's own control-engine tag.

class TDynamicAttr;
class TQuelan200Tag;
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
