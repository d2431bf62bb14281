#pragma once
// Colour commands that reach into groups: each runs on every member of a
// group first (members that are groups in turn likewise), then on the
// graphic itself. The substitute-colour pass gives graphics the colours they
// keep for it: labels their text colour, everything else its line and fill
// colours.

class TGraphic;
class TLogColor;

// SetFillColor, SetTextColor and SetLineColor of the graphic and its
// members.
void ApplyFillColorDeep(TGraphic* graphic, const TLogColor* color);
void ApplyTextColorDeep(TGraphic* graphic, const TLogColor* color);
void ApplyLineColorDeep(TGraphic* graphic, const TLogColor* color);

// Each graphic that has the substitute colour gets it as its fill (text,
// line) colour; only labels take a text colour, and labels take no fill or
// line colour.
void ApplySubstituteFillColor(TGraphic* graphic);
void ApplySubstituteTextColor(TGraphic* graphic);
void ApplySubstituteLineColor(TGraphic* graphic);
