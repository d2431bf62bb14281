#pragma once
// Shared by the graphic tests: a graphic that shows (and lets a test set) the
// state a plain graphic keeps to itself, tools that count their live copies,
// and shared default tools swapped for counting ones for one test.

#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "resources/TypeIds.h"

namespace graphic_test {

// A graphic of any type id (a line or a text label to the rotation), with
// its hidden state in reach.
class ProbeGraphic : public TGraphic {
  public:
    ProbeGraphic(int x1, int y1, int x2, int y2, int typeId = TypeId::TGraphic)
        : TGraphic(x1, y1, x2, y2), TypeIdAnswer(typeId)
    {}

    int IsA() const override { return TypeIdAnswer; }

    using TGraphic::OwnsBrush;
    using TGraphic::OwnsPen;
    using TGraphic::OwnsTextPen;

    void SetExtraColor(const TLogColor* color) { ExtraColor = CloneColor(color); }
    TLogColor* GetExtraColor() const { return ExtraColor.get(); }
    void SetSubstituteColors(const TLogColor* text, const TLogColor* line, const TLogColor* fill)
    {
        SubstituteTextColor = CloneColor(text);
        SubstituteLineColor = CloneColor(line);
        SubstituteFillColor = CloneColor(fill);
    }
    void SetOptionWords(int first, int second)
    {
        OptionWord1 = first;
        OptionWord2 = second;
    }
    void SetFrame(int x1, int y1, int x2, int y2)
    {
        Frame1.Set(x1, y1);
        Frame2.Set(x2, y2);
    }
    void SetAngle(int angle) { Angle = angle; }
    void SetRotationOrigin(int x, int y) { RotationOrigin.Set(x, y); }
    std::uint8_t GetDrawEnabled() const { return DrawEnabled; }
    void DisableDraw() { DrawEnabled = 0; }
    // Takes the pen over as its own.
    void TakePen(TMMIPen* pen) { Pen = pen; }

  private:
    int TypeIdAnswer;
};

// Pens and brushes that count the live objects of their class; their clones
// count too.
class CountingPen : public TMMIPen {
  public:
    CountingPen() : TMMIPen(nullptr) { ++Live; }
    ~CountingPen() override { --Live; }
    TMMIPen* Clone() const override
    {
        auto* copy = new CountingPen;
        copy->Assign(this);
        return copy;
    }
    static inline int Live = 0;
};

class CountingBrush : public TMMIBrush {
  public:
    CountingBrush() : TMMIBrush(nullptr) { ++Live; }
    ~CountingBrush() override { --Live; }
    TMMIBrush* Clone() const override
    {
        auto* copy = new CountingBrush;
        copy->Assign(this);
        return copy;
    }
    static inline int Live = 0;
};

// The shared default pen and brush are counting ones while this lives.
class CountingSharedTools {
  public:
    CountingSharedTools()
    {
        gDefaultPen = &SharedPen;
        gDefaultBrush = &SharedBrush;
    }
    ~CountingSharedTools()
    {
        gDefaultPen = SavedPen;
        gDefaultBrush = SavedBrush;
    }
    CountingSharedTools(const CountingSharedTools&) = delete;
    CountingSharedTools& operator=(const CountingSharedTools&) = delete;

    CountingPen SharedPen;
    CountingBrush SharedBrush;

  private:
    TMMIPen* SavedPen = gDefaultPen;
    TMMIBrush* SavedBrush = gDefaultBrush;
};

} // namespace graphic_test
