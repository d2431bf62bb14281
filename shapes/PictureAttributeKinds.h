#pragma once
// The engine-driven attribute kinds an imported picture (metafile, JPEG,
// PNG) offers: visibility and blink, both positions, both sizes and
// rotation; it refuses the colour kinds, text input, the alarm point and
// the engine status. The percent fills stay as the caller's set has them.

class TIndexBitSet;

void SetPictureEngineAttributeKinds(TIndexBitSet& kinds);
