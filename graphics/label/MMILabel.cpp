/*
 * Implements a text label whose box follows from its text and font. Changing the text or replacing
 * the pen collapses the box onto its first corner; MeasureOnDisplay later measures on a per-thread
 * display context and sets the box through SetExtent, which Draw triggers itself while the stored
 * frame is zero. A label owns its text pen or uses the shared default one, and edits go through
 * WritableTextPen, which first clones a pen the label does not own. Hit tests and painted bounds
 * also cover the text as drawn, whose size can differ from the box.
 */
#include "graphics/label/MMILabel.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "owl/OwnedPointer.h"
#include "shapes/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const owl::TStreamRegistration<TMMILabel> MMILabelRegistration;

// Files before this version hold the text as an 8-bit string.
constexpr const char* WideTextVersion = "A8.5o";

// Room of the read-and-clear text.
constexpr int ReadClearCapacity = 16;

// Size of a text that measures nothing, so that the label can be seen and
// picked.
constexpr int EmptyTextExtent = 5;

// Attribute kinds a label does not offer.
constexpr int ExcludedEngineKinds[] = {0, 1, 5, 6, 9, 10, 12, 13};
constexpr int ExcludedOperatorKinds[] = {6, 12};

// Measures text in display pixels on an information context of the
// display, with the font a text pen stands for. Creating a context costs far
// more than a measurement, and layouts measure label after label, so each
// thread keeps one until it ends.
class TDisplayMeasure {
  public:
    TDisplayMeasure(const TDisplayMeasure&) = delete;
    TDisplayMeasure& operator=(const TDisplayMeasure&) = delete;

    // The calling thread's own: a context holds the font selected into it,
    // so threads do not share one.
    static const TDisplayMeasure& ForThread()
    {
        thread_local const TDisplayMeasure measure;
        return measure;
    }

    // Without tab stops; kinds 1, 2 and 6 measure with the stock fonts, as
    // the port measures them.
    SIZE Measure(const TTextPen& pen, std::wstring_view text) const
    {
        const int stock = pen.StockFont();
        // A negative index means the pen stands for no stock font, so its box and its drawn text
        // have the same size.
        if (stock < 0)
            return MeasureDrawn(pen, text);
        const HGDIOBJ previous = SelectObject(Ic, GetStockObject(stock));
        const DWORD extent =
            GetTabbedTextExtentW(Ic, text.data(), static_cast<int>(text.size()), 0, nullptr);
        // The context outlives this call, so the earlier font goes back before the next
        // measurement uses it.
        SelectObject(Ic, previous);
        // The call packs the width into the low word and the height into the high word, so neither
        // can exceed 65535.
        return {LOWORD(extent), HIWORD(extent)};
    }

    // In the font the port draws the text with, whatever the kind.
    SIZE MeasureDrawn(const TTextPen& pen, std::wstring_view text) const
    {
        return pen.DrawnTextExtent(Ic, text.data(), static_cast<int>(text.size()));
    }

    bool IsOpen() const { return Ic != nullptr; }

  private:
    // The context may fail to open; IsOpen reports that, and MeasureOnDisplay passes it on as its
    // result.
    TDisplayMeasure() : Ic(CreateICA("DISPLAY", nullptr, nullptr, nullptr)) {}
    ~TDisplayMeasure()
    {
        if (Ic != nullptr)
            DeleteDC(Ic);
    }

    HDC Ic;
};

std::optional<std::wstring> CopyOf(const wchar_t* text)
{
    // Null and empty stay distinct: null gives no text at all, while an empty string gives a text
    // of length 0.
    return text != nullptr ? std::optional<std::wstring>(text) : std::nullopt;
}

// The point through the world transform, rounded down (up) when floor is
// set (clear).
TMMIPoint Transformed(const XFORM& t, int x, int y, bool floor)
{
    // With eM11 = 0.707, eM21 = 0 and eDx = 0, an x of 10 gives 7.07: 7 when rounded down, 8 when
    // rounded up.
    const double tx = x * double(t.eM11) + y * double(t.eM21) + double(t.eDx);
    const double ty = x * double(t.eM12) + y * double(t.eM22) + double(t.eDy);
    return floor ? TMMIPoint(int(std::floor(tx)), int(std::floor(ty)))
                 : TMMIPoint(int(std::ceil(tx)), int(std::ceil(ty)));
}

} // namespace

TMMILabel::TMMILabel(int x, int y, const wchar_t* text, int sharedTools)
    : TGraphic(x, y, x, y), ReadClearText(ReadClearCapacity)
{
    if (sharedTools == 0)
        TextPen = new TTextPen(nullptr, nullptr);
    // An empty string counts as no text here, whereas SetLabelTextW stores it as an empty text.
    if (text != nullptr && *text != L'\0')
        Wide = text;
    SubstituteTextColor = CloneColor(ReadableTextPen().GetColor());
}

TMMILabel::TMMILabel(owl::streamable_init)
    : TGraphic(owl::streamableInit), ReadClearText(ReadClearCapacity)
{}

TMMILabel::~TMMILabel() = default;

TMMILabel* TMMILabel::Clone() const
{
    auto* copy = new TMMILabel(0, 0, nullptr, 1);
    copy->CopyLabelFrom(this);
    return copy;
}

void TMMILabel::CopyLabelFrom(const TMMILabel* other)
{
    if (other == nullptr)
        return;
    Assign(other);
    SetLabelTextW(other->GetWideText());
    // Setting the text has just collapsed the box and zeroed DrawnSize, so both are copied after
    // it; in the other order the copy would lose its measured size.
    SetSecondCorner(&other->Corner2);
    DrawnSize = other->DrawnSize;
}

TMMIPoint& TMMILabel::SetBottom(int y)
{
    const auto height = static_cast<std::uint32_t>(Height());
    // A box without height gives no ratio to scale by and would divide by zero, so it stays as it
    // is.
    if (height != 0) {
        const auto textHeight = static_cast<std::uint32_t>(ReadableTextPen().GetHeight());
        // The whole lines the box holds; a text height of 0 (the font
        // mapper's default) and a box lower than one line count as one.
        const std::uint32_t lines = textHeight == 0 ? 1 : std::max(height / textHeight, 1u);
        // The height the box would have with its bottom at y: a bottom of 100, a height of 40 and
        // a y of 120 give 60. Working in double keeps the difference from wrapping.
        const double moved = static_cast<double>(y) - Bottom() + height;
        ScaleBy(100, TruncateToInt(moved / height * lines * 100.0));
        TTextPen* pen = WritableTextPen();
        pen->SetHeight(WrapMul(pen->GetHeight(), static_cast<int>(lines)));
    }
    // The corner with the larger Y is returned even when nothing was scaled; on equal Y it is the
    // second one.
    return Corner1.Y > Corner2.Y ? Corner1 : Corner2;
}

void TMMILabel::SetRight(int x)
{
    const auto width = static_cast<std::uint32_t>(Width());
    if (width == 0)
        return;
    // The width the box would have with its right edge at x. A right edge of 150, a width of 100
    // and an x of 175 give 125, hence 125 percent; the vertical scale stays at 100.
    const double moved = static_cast<double>(x) - Right() + width;
    ScaleBy(TruncateToInt(moved / width * 100.0), 100);
}

void TMMILabel::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    TGraphic::ScaleByRatio(x, y);
    const int height = ReadableTextPen().GetHeight();
    const int scaled = static_cast<std::uint16_t>(y.Apply(height));
    // The font height follows the vertical ratio alone. Comparing first keeps a label on the
    // shared pen when the height does not change, since WritableTextPen would clone it.
    if (scaled != height)
        WritableTextPen()->SetHeightUnmarked(scaled);
}

void TMMILabel::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    for (const int kind : ExcludedEngineKinds)
        kinds.Clear(kind);
}

void TMMILabel::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    for (const int kind : ExcludedOperatorKinds)
        kinds.Clear(kind);
}

void TMMILabel::SetTextColor(const TLogColor* color)
{
    if (color == nullptr)
        return;
    const TLogColor* current = ReadableTextPen().GetColor();
    // Returning on an equal value avoids both cloning a shared pen and marking the label as
    // changed.
    if (current != nullptr && color->IsSameValue(*current))
        return;
    SetTextPenColor(color);
    SetFlags(ChangedFlag);
}

void TMMILabel::SetTextPenColor(const TLogColor* color) { WritableTextPen()->SetColor(color); }

void TMMILabel::SetTextBackColor(const TLogColor* color) { WritableTextPen()->SetBackColor(color); }

void TMMILabel::SetTextFont(int kind, const char* face) { WritableTextPen()->SetFont(kind, face); }

void TMMILabel::SetTextTransparency(int value) { WritableTextPen()->SetTransparency(value); }

void TMMILabel::SetTextStyle(int bits)
{
    TTextPen* pen = WritableTextPen();
    // Zero clears the style, while other bits are flipped rather than set: style 5 with bits 1
    // becomes 4.
    pen->SetStyle(bits == 0 ? 0 : pen->GetStyle() ^ bits);
}

void TMMILabel::ToggleTextStyle(int bits)
{
    TTextPen* pen = WritableTextPen();
    // Zero bits leave the style alone here, unlike in SetTextStyle.
    pen->SetStyle(pen->GetStyle() ^ bits);
}

void TMMILabel::SetTextHeight(int height) { WritableTextPen()->SetHeight(height); }

void TMMILabel::SetTextLogFont(int kind, const LOGFONTA* font)
{
    if (font != nullptr)
        WritableTextPen()->SetLogFont(kind, *font);
}

void TMMILabel::SetTextPen(TTextPen* textPen)
{
    // The label keeps a clone, so the caller's pen stays the caller's. The clone is made before
    // the old pen is released because the argument may be the label's own pen, which the release
    // deletes.
    TTextPen* next =
        textPen == nullptr || textPen == gDefaultTextPen ? gDefaultTextPen : textPen->Clone();
    ReleaseTextPen();
    TextPen = next;
    Collapse();
}

bool TMMILabel::ContainsPoint(const TMMIPoint& point) const
{
    TMathRect text;
    // The text is tested as well as the box because a stock-font pen gives the box one size and
    // the drawn text another.
    return TGraphic::ContainsPoint(point) || (GetDrawnTextArea(text) && text.ContainsPoint(point));
}

bool TMMILabel::IntersectsRect(const TMathRect* r) const
{
    TMathRect text;
    return TGraphic::IntersectsRect(r) || (GetDrawnTextArea(text) && text.IntersectsRect(r));
}

void TMMILabel::GetPaintedBounds(TMathRect& area) const
{
    GetBounds(area);
    TMathRect text;
    if (GetDrawnTextArea(text)) {
        // Union writes its result into area, so the box is copied first to serve as the other
        // operand.
        const TMathRect bounds = area;
        bounds.Union(&text, area);
    }
}

// The port draws the text from the left-top of the bounds, through the
// world transform when the label is turned.
bool TMMILabel::GetDrawnTextArea(TMathRect& area) const
{
    // Both are zero after a collapse, until the next measurement, and also when the text measures
    // nothing.
    if (DrawnSize.X == 0 && DrawnSize.Y == 0)
        return false;
    const int left = Left();
    const int top = Top();
    const int right = WrapAdd(left, std::abs(DrawnSize.X));
    const int bottom = WrapAdd(top, std::abs(DrawnSize.Y));
    const XFORM& t = WorldTransform;
    // The cosine and sine of an angle are never both zero, so a matrix with both at zero holds no
    // rotation and the upright rectangle is used.
    if (Angle == 0 || (t.eM11 == 0.0F && t.eM12 == 0.0F)) {
        area.SetCorners(left, top, right, bottom);
        return true;
    }
    // Starting from the opposite extremes lets the first corner replace all four limits.
    int minX = std::numeric_limits<int>::max();
    int minY = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int maxY = std::numeric_limits<int>::min();
    // Turning can make any corner the outermost one, so all four are transformed and the upright
    // rectangle around them is taken. Low sides round down and high sides round up, so rounding
    // cannot cut the text off.
    for (const auto& [x, y] : {std::pair(left, top), std::pair(right, top), std::pair(left, bottom),
                               std::pair(right, bottom)}) {
        const TMMIPoint low = Transformed(t, x, y, true);
        const TMMIPoint high = Transformed(t, x, y, false);
        minX = std::min(minX, low.X);
        minY = std::min(minY, low.Y);
        maxX = std::max(maxX, high.X);
        maxY = std::max(maxY, high.Y);
    }
    area.SetCorners(minX, minY, maxX, maxY);
    return true;
}

void TMMILabel::Invalidate(TPort* port)
{
    if (port != nullptr)
        port->InvalidateLabel(this, 1);
}

void TMMILabel::DrawWithPortTools(TPort* port)
{
    // Draws with the tools the port already has; unlike Draw, it sets no pen, measures nothing and
    // starts no rotation.
    if (port != nullptr)
        port->DrawLabel(this);
}

void TMMILabel::Draw(TPort* port)
{
    if (port == nullptr)
        return;
    // Equal corners mean an unmeasured label, whose empty box does not tell where its text lies,
    // so it is drawn whatever the port answers.
    if (port->NeedsPainting(this) == 0 && !Corner1.IsEqual(Corner2))
        return;
    // A second frame corner of (0, 0) counts as not measured yet. The corners found are kept as
    // the frame, from which SetExtent starts when the label is turned.
    if (Frame2.X == 0 && Frame2.Y == 0) {
        MeasureOnDisplay(port->GetGraphSpace());
        Frame2 = Corner2;
        Frame1 = Corner1;
    }
    if (Angle != 0)
        BeginRotatedDraw(port);
    port->SetTextPen(TextPen);
    port->DrawLabel(this);
    port->ReleaseTools();
    if (Angle != 0)
        EndRotatedDraw(port);
}

void TMMILabel::InvalidateNoErase(TPort* port)
{
    if (port != nullptr)
        port->InvalidateLabel(this, 0);
}

void TMMILabel::GetText(char* out, unsigned size) const
{
    if (out == nullptr || size == 0)
        return;
    const std::string text = daskel::detail::WideToAnsi(Wide ? Wide->c_str() : L"");
    // One byte more than text and terminator is asked for: 5 bytes of text need a size of 7. A
    // text that does not fit gives an empty string, not a shortened one.
    if (text.size() + 2 <= size)
        std::memcpy(out, text.c_str(), text.size() + 1);
    else
        out[0] = '\0';
}

int TMMILabel::GetTextLength() const { return Wide ? static_cast<int>(Wide->size()) : 0; }

void TMMILabel::GetTextW(wchar_t* out, unsigned size) const
{
    if (out == nullptr)
        return;
    const std::size_t copied = Wide ? std::min<std::size_t>(Wide->size(), size) : 0;
    if (copied != 0)
        std::wmemcpy(out, Wide->data(), copied);
    // The buffer must hold size + 1 characters, as the rest is filled with NULs through out[size].
    // With size 4 and the text "ab", 2 characters and 3 NULs are written.
    std::wmemset(out + copied, L'\0', size - copied + 1);
}

void TMMILabel::SplitIntoLines(TPicture* group) const
{
    if (group == nullptr)
        return;
    group->SetTextPen(TextPen);
    TMMIPoint position = Corner1;
    if (!Wide)
        return;
    const std::wstring separator = daskel::detail::AnsiToWide("\r\n");
    const std::wstring_view text = *Wide;
    std::size_t start = 0;
    for (;;) {
        // For the last line end is npos, and substr cuts the oversized count to what is left.
        // "A\r\nB" gives "A" and "B"; a text ending in a separator gives an empty last line.
        const std::size_t end = text.find(separator, start);
        const std::wstring piece(text.substr(start, end - start));
        auto* line = new TMMILabel(position.X, position.Y, piece.c_str(), 0);
        line->SetTextPen(TextPen);
        // This must follow SetTextPen, because the pen's height sets the distance to the next
        // line.
        line->NextLinePosition(&position);
        group->Add(line);
        if (end == std::wstring_view::npos)
            break;
        start = end + separator.size();
    }
}

int TMMILabel::MeasureOnDisplay(const TGraphSpace*)
{
    const TDisplayMeasure& display = TDisplayMeasure::ForThread();
    const TTextPen& pen = ReadableTextPen();
    const std::wstring_view text = Wide ? *Wide : std::wstring_view();
    const SIZE size = display.Measure(pen, text);
    const bool nothing = size.cx == 0 && size.cy == 0;
    // Only a text with neither width nor height gets the 5 by 5 box; DrawnSize below still takes
    // the measured size, even zero.
    const TMMIPoint extent(nothing ? EmptyTextExtent : static_cast<int>(size.cx),
                           nothing ? EmptyTextExtent : static_cast<int>(size.cy));
    SetExtent(&extent);
    const SIZE drawn = pen.StockFont() >= 0 ? display.MeasureDrawn(pen, text) : size;
    DrawnSize.Set(static_cast<int>(drawn.cx), static_cast<int>(drawn.cy));
    return display.IsOpen() ? 1 : 0;
}

void TMMILabel::NextLinePosition(TMMIPoint* p) const
{
    if (p == nullptr)
        return;
    const int height = ReadableTextPen().GetHeight();
    // The gap is a sixth of the height in whole numbers: a height of 20 moves the next line down
    // by 23.
    p->Set(Corner1.X, WrapAdd(Corner1.Y, WrapAdd(height, height / 6)));
}

int TMMILabel::NeedsMeasure() const
{
    // A label on the default pen always asks for measuring: SetExtent clears the changed mark only
    // on an owned pen, so the shared pen's mark says nothing about this label.
    return TextPen == nullptr || TextPen == gDefaultTextPen || Corner1.IsEqual(Corner2)
        || TextPen->IsChanged();
}

void TMMILabel::SetLabelText(const char* text)
{
    Narrow.reset();
    Wide.reset();
    if (text != nullptr) {
        Narrow = text;
        Wide = daskel::detail::AnsiToWide(text);
    }
    Collapse();
}

void TMMILabel::SetLabelTextW(const wchar_t* text)
{
    Wide = CopyOf(text);
    Collapse();
}

bool TMMILabel::ReplaceLabelText(const wchar_t* find, const wchar_t* replacement)
{
    TVantikStringW text(GetWideText());
    // The work is done on a separate string, so when nothing is replaced the label keeps its text
    // and its measured box.
    if (!text.Replace(find, replacement))
        return false;
    SetLabelTextW(text.GetText());
    return true;
}

void TMMILabel::SetExtent(const TMMIPoint* size)
{
    if (size == nullptr)
        return;
    // The new extent already reflects the pen, so its changed mark is cleared and NeedsMeasure
    // stops asking. A shared pen is left alone because other labels use it.
    if (OwnsTextPen())
        TextPen->ClearChanged();
    if (Angle == 0) {
        TMMIPoint second = Corner1;
        second.Offset(size);
        SetSecondCorner(&second);
        return;
    }
    // A turned label is laid out again from its stored frame corner, and the rotation is updated
    // last, once both corners are set. In run mode an extent of 50 by 12 at (10, 10) puts the
    // second corner at (62, 24).
    SetFirstCorner(&Frame1);
    TMMIPoint second = Corner1;
    second.Offset(size);
    // At run time the box leaves room around the text.
    if (gRunMode) {
        const TMMIPoint margin(2, 2);
        second.Offset(&margin);
    }
    SetSecondCorner(&second);
    UpdateRotation();
}

void TMMILabel::FitTextToWidth()
{
    if (!Wide || Wide->empty())
        return;
    TTextPen* pen = WritableTextPen();
    const TDisplayMeasure& display = TDisplayMeasure::ForThread();
    auto measured = [&] { return static_cast<int>(display.Measure(*pen, *Wide).cx); };
    int textWidth = measured();
    bool shrunk = false;
    // Shrinks one unit at a time, measuring again after each step, and stops at height 1 even if
    // the text is still too wide.
    while (Width() < textWidth && pen->GetHeight() > 1) {
        pen->SetHeightUnmarked(pen->GetHeight() - 1);
        textWidth = measured();
        shrunk = true;
    }
    // Once the text has been shrunk to fit, the growing loop would take its last step back.
    if (shrunk)
        return;
    while (Width() >= textWidth && pen->GetHeight() < MaxFitTextHeight) {
        pen->SetHeightUnmarked(pen->GetHeight() + 1);
        textWidth = measured();
    }
}

void TMMILabel::KeepTextCopy()
{
    // The first non-empty copy wins: later calls change nothing until Saved is cleared or emptied.
    if (Wide && (!Saved || Saved->empty()))
        Saved = Wide;
}

TTextPen* TMMILabel::WritableTextPen()
{
    // The clone belongs to the label, and the returned pointer is valid only until SetTextPen or
    // ReleaseTextPen replaces the pen.
    if (!OwnsTextPen())
        TextPen = ReadableTextPen().Clone();
    return TextPen;
}

const TTextPen& TMMILabel::ReadableTextPen() const
{
    return TextPen != nullptr ? *TextPen : *gDefaultTextPen;
}

// The size drawn is not known either until the next measurement.
void TMMILabel::Collapse()
{
    // Equal corners are the sign of an unmeasured label that NeedsMeasure and Draw look for.
    SetSecondCorner(&Corner1);
    DrawnSize = TMMIPoint();
}

void TMMILabel::ReleaseTextPen()
{
    if (OwnsTextPen())
        delete TextPen;
    // Back on the default pen, the label cannot delete the same pen twice.
    TextPen = gDefaultTextPen;
}

void TMMILabel::Streamer::Write(owl::opstream& os) const
{
    const TMMILabel& label = *Target();
    WriteGraphicBasePart(&label, os);
    // A null pointer stands for the shared default pen, and Read turns it back into that.
    os << (label.OwnsTextPen() ? static_cast<const TTextPen*>(label.TextPen) : nullptr);
    const std::wstring_view text = label.Wide ? *label.Wide : std::wstring_view();
    // The length counts bytes, not characters, and no terminator is written: "AB" is stored as 4
    // and then 4 bytes.
    const auto bytes = static_cast<unsigned>(text.size() * sizeof(wchar_t));
    os << bytes;
    if (bytes != 0)
        os.WriteBytes(text.data(), bytes);
}

void TMMILabel::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMILabel& label = *Target();
    // The graphic part leaves the label on the shared default text pen.
    ReadGraphicBasePart(&label, is);
    std::unique_ptr<TTextPen> pen = owl::ReadOwnedPointer<TTextPen>(is);
    // The label takes over the pen that was read and deletes it in ReleaseTextPen.
    label.TextPen = pen ? pen.release() : gDefaultTextPen;
    label.Wide.reset();
    if (CompareFileVersion(WideTextVersion) == fvOlder) {
        const std::unique_ptr<char[]> text(is.ReadString());
        label.Wide = daskel::detail::AnsiToWide(text.get());
    } else {
        const owl::uint32 bytes = is.ReadWord();
        // The length comes from the file, so it is checked against the stream before a buffer of
        // that size is made; if the check fails, the label has no text.
        if (bytes != 0 && is.Holds(bytes)) {
            std::vector<char> raw(bytes);
            is.ReadBytes(raw.data(), bytes);
            // An odd last byte is dropped: 5 bytes give 2 characters.
            std::wstring units(bytes / sizeof(wchar_t), L'\0');
            std::memcpy(units.data(), raw.data(), units.size() * sizeof(wchar_t));
            // The text ends at its first NUL, as every reader of it sees it.
            units.resize(std::wcslen(units.c_str()));
            label.Wide = std::move(units);
        }
    }
    label.Narrow.reset();
    // The pen must be in place by now, since its colour is the one copied.
    label.SubstituteTextColor = CloneColor(label.ReadableTextPen().GetColor());
    label.Collapse();
}
