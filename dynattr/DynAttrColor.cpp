#include "dynattr/DynAttrColor.h"

TDynAttrColor::TDynAttrColor(int kind)
    : TDynAttrGraphic(kind), Colors(RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0))
{}

void TDynAttrColor::EvaluateInt64(const TInt64Value* value, COLORREF& result, int& changed)
{
    result = Colors.Lookup(*value);
    changed = Record(*value, Color, result);
}

void TDynAttrColor::EvaluateInt(int value, COLORREF& result, int& changed)
{
    result = Colors.Lookup(value);
    changed = Record(value, Color, result);
}

void TDynAttrColor::EvaluateFloat(float value, COLORREF& result, int& changed)
{
    result = Colors.Lookup(value);
    changed = Record(value, Color, result);
}
