// The main frame's Style and Text commands. With something selected in the
// active draw window a command changes the selected graphics through the
// window's setters, after one undo step when a selected graphic's value
// differs from the new one (a refused step changes nothing). Without a
// selection it changes the frame's default pen, brush or text pen, which
// every draw window of the project then takes for its new graphics, and
// moves the check mark of its menu group; such changes are not undone.

#include "app/ConMainWindow.h"

#include "editor/ConDrawWindow.h"
#include "editor/FormatMenuIds.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/StringResource.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "owl/ChooseFontDialog.h"
#include "owl/Validator.h"
#include "project/MMIProject.h"
#include "resources/app/FormatStringIds.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/PictureWalk.h"
#include "shapes/SelectionUndo.h"
#include "ui/ColorDialog.h"
#include "ui/CommonDialogErrors.h"
#include "ui/InputChecks.h"
#include "ui/IntegerInputDialog.h"
#include "ui/MMIInputDialog.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// The pen, brush and text pen of a graphic or of the frame's defaults; a
// graphic may lack any of them.
struct TTools {
    TMMIPen* Pen;
    TMMIBrush* Brush;
    TTextPen* TextPen;
};

TTools ToolsOf(const TGraphic& graphic)
{
    return {graphic.GetPen(), graphic.GetBrush(), graphic.GetTextPen()};
}

TTools DefaultsOf(const TConMainWindow& frame)
{
    return {frame.GetDefaultPen(), frame.GetDefaultBrush(), frame.GetDefaultTextPen()};
}

// The active draw window when something is selected in it.
TConDrawWindow* SelectionWindow(const TConMainWindow& frame)
{
    TConDrawWindow* window = frame.GetActiveDrawWindow();
    return window != nullptr && window->GetSelectionCount() != 0 ? window : nullptr;
}

// The selected graphic when exactly one is selected.
const TGraphic* SingleSelected(const TConDrawWindow* window)
{
    return window != nullptr && window->GetSelectionCount() == 1 ? window->GetSelection()->At(0)
                                                                  : nullptr;
}

// The undo test: whether any selected graphic differs from the new value.
template <class TDiffers>
bool AnySelectedDiffers(const TConDrawWindow& window, TDiffers differs)
{
    for (const TGraphic* graphic : MembersOf(*window.GetSelection()))
        if (differs(*graphic))
            return true;
    return false;
}

// The step of a format command, made only when the undo test found a
// change; false when the recorder says not to go on.
bool RecordFormatStep(TConMainWindow& frame, TConDrawWindow& window, const char* label,
                      bool changes)
{
    return !changes
        || frame.RecordAttributeChangeUndo(&window, window.GetSelection(), UndoGroupStart, label,
                                           UndoAsk);
}

void CheckItem(HWND frame, int id, bool checked)
{
    CheckMenuItem(GetMenu(frame), UINT(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The widths a pen is given: 0 is the thinnest line, one pixel at any zoom;
// the widest is the widest line width of a trend pen.
constexpr int NarrowestPen = 0;
constexpr int WidestPen = 1000;
// The text heights, in window units: from the smallest to a height at which
// GDI still draws the text and a label's box stays within what a window
// shows.
constexpr int LowestText = 1;
constexpr int HighestText = 1000;

// Asks for a number, starting from the value; none when cancelled or when
// the text does not start with an integer. A number outside the range
// keeps the box open.
std::optional<int> AskForInteger(owl::TWindow* parent, const char* caption, const char* prompt,
                                 int start, int minimum, int maximum)
{
    TIntegerInputDialog dialog(parent, caption, prompt, start, minimum, maximum);
    if (dialog.Execute() != IDOK)
        return std::nullopt;
    return dialog.GetValue();
}

// The percentages of a Scale entry: the integers before and after the
// first comma, 100 for a part that does not start with one; without a
// comma both are the first.
struct TScaleFactors {
    int X = 100;
    int Y = 100;
};

TScaleFactors ParseScaleFactors(const std::string& text)
{
    TScaleFactors factors;
    const std::size_t comma = text.find(',');
    factors.X = LeadingInteger(text.substr(0, comma).c_str()).value_or(100);
    factors.Y = comma == std::string::npos
        ? factors.X
        : LeadingInteger(text.c_str() + comma + 1).value_or(100);
    return factors;
}

// A factor of 0 or below would collapse or mirror the selection: the Scale
// box keeps such an entry and says why.
class TScaleFactorsValidator : public owl::TValidator {
  public:
    bool IsValidInput(const std::string&) const override { return true; }
    bool IsValid(const std::string& text) const override
    {
        const TScaleFactors factors = ParseScaleFactors(text);
        return factors.X > 0 && factors.Y > 0;
    }
    std::string ErrorText() const override { return "Scale factors must be greater than 0."; }
};

// The label of a text style bit's undo step.
const char* TextStyleLabel(int bit)
{
    switch (bit) {
        case tsBold:
            return "Bold";
        case tsItalic:
            return "Italic";
        case tsUnderline:
            return "Underline";
        case tsStrikeout:
            return "Strikeout";
        default:
            return "Text Style";
    }
}

} // namespace

// A colour of one of the tools: where it is, how the default takes a new
// one and which setter gives it to the selection.
struct TConMainWindow::TColorCommand {
    const char* Label;
    TDefaultTool Tool;
    // None when the tools lack the tool; null for a tool without a colour.
    std::optional<const TLogColor*> (*ColorOf)(const TTools& tools);
    void (*SetDefault)(const TTools& defaults, const TLogColor* color);
    void (TConDrawWindow::*SetSelection)(const TMMIColor* color);
};

// A value of one of the tools with a radio group of its own.
struct TConMainWindow::TRadioCommand {
    const char* Label;
    TDefaultTool Tool;
    int TConMainWindow::*Remembered;
    // The item unchecked when the default changes: the remembered one for
    // 0, else the other item of a pair.
    int OtherItem;
    // None when the tools lack the tool.
    std::optional<int> (*ValueOf)(const TTools& tools);
    void (*SetDefault)(const TTools& defaults, int value);
    void (TConDrawWindow::*SetSelection)(int value);
};

// The colour dialog starts from the one selected graphic's colour, else the
// default's; the model colour keeps only its red, green and blue.
void TConMainWindow::RunColorCommand(const TColorCommand& command)
{
    const TGraphic* single = SingleSelected(SelectionWindow(*this));
    const TTools start = single != nullptr ? ToolsOf(*single) : DefaultsOf(*this);
    const COLORREF startValue = ColorValue(command.ColorOf(start).value_or(nullptr));
    TMMIColor color(GetRValue(startValue), GetGValue(startValue), GetBValue(startValue));
    TCustomColors unkept = {};
    if (ShowColorDialog(Handle, color, CurrentProject != nullptr ? CurrentProject->CustomColorTable()
                                                                 : unkept)
        == 0)
        return;
    TConDrawWindow* window = SelectionWindow(*this);
    if (window == nullptr) {
        command.SetDefault(DefaultsOf(*this), &color);
        HandDefaultToDrawWindows(command.Tool);
        return;
    }
    const bool changes = AnySelectedDiffers(*window, [&](const TGraphic& graphic) {
        const std::optional<const TLogColor*> old = command.ColorOf(ToolsOf(graphic));
        return old.has_value() && !SameColorValue(*old, &color);
    });
    if (RecordFormatStep(*this, *window, command.Label, changes))
        (window->*command.SetSelection)(&color);
}

void TConMainWindow::RunRadioCommand(const TRadioCommand& command, int id, int value)
{
    if (TConDrawWindow* window = SelectionWindow(*this)) {
        const bool changes = AnySelectedDiffers(*window, [&](const TGraphic& graphic) {
            const std::optional<int> old = command.ValueOf(ToolsOf(graphic));
            return old.has_value() && *old != value;
        });
        if (RecordFormatStep(*this, *window, command.Label, changes))
            (window->*command.SetSelection)(value);
        return;
    }
    int& remembered = this->*command.Remembered;
    CheckItem(Handle, command.OtherItem != 0 ? command.OtherItem : remembered, false);
    CheckItem(Handle, id, true);
    remembered = id;
    command.SetDefault(DefaultsOf(*this), value);
    HandDefaultToDrawWindows(command.Tool);
}

// A face is compared exactly, a LOGFONT byte for byte.
void TConMainWindow::RunFontCommand(int id, int fontKind, const char* face, const LOGFONT* font)
{
    const std::string faceName = face != nullptr ? face : "";
    if (TConDrawWindow* window = SelectionWindow(*this)) {
        const bool changes = AnySelectedDiffers(*window, [&](const TGraphic& graphic) {
            const TTextPen* pen = graphic.GetTextPen();
            if (pen == nullptr)
                return false;
            const bool same = font != nullptr
                ? std::memcmp(&pen->GetLogFont(), font, sizeof *font) == 0
                : pen->GetFaceName() == faceName;
            return pen->GetKind() != fontKind || !same;
        });
        if (!RecordFormatStep(*this, *window, "Text Font", changes))
            return;
        if (font != nullptr)
            window->SetSelectionFont(fontKind, font, 1);
        else
            window->SetSelectionFont(fontKind, faceName.c_str(), 0);
        return;
    }
    CheckItem(Handle, CurrentFontCommand, false);
    CheckItem(Handle, id, true);
    CurrentFontCommand = id;
    if (font != nullptr)
        DefaultTextPen->SetLogFont(fontKind, *font);
    else
        DefaultTextPen->SetFont(fontKind, faceName.c_str());
    HandDefaultToDrawWindows(TDefaultTool::TextPen);
}

//
// The colours
//

void TConMainWindow::CmLineColor()
{
    static const TColorCommand command = {
        "Pen Color", TDefaultTool::Pen,
        [](const TTools& t) -> std::optional<const TLogColor*> {
            return t.Pen != nullptr ? std::optional(t.Pen->GetColor()) : std::nullopt;
        },
        [](const TTools& t, const TLogColor* color) { t.Pen->SetColor(color); },
        &TConDrawWindow::SetSelectionLineColor};
    RunColorCommand(command);
}

void TConMainWindow::CmFillColor()
{
    static const TColorCommand command = {
        "Fill Color", TDefaultTool::Brush,
        [](const TTools& t) -> std::optional<const TLogColor*> {
            return t.Brush != nullptr ? std::optional(t.Brush->GetColor()) : std::nullopt;
        },
        [](const TTools& t, const TLogColor* color) { t.Brush->SetColor(color); },
        &TConDrawWindow::SetSelectionFillColor};
    RunColorCommand(command);
}

void TConMainWindow::CmBackgroundColor()
{
    static const TColorCommand command = {
        "Background Color", TDefaultTool::Brush,
        [](const TTools& t) -> std::optional<const TLogColor*> {
            return t.Brush != nullptr ? std::optional(t.Brush->GetBackColor()) : std::nullopt;
        },
        [](const TTools& t, const TLogColor* color) { t.Brush->SetBackColor(color); },
        &TConDrawWindow::SetSelectionBackgroundColor};
    RunColorCommand(command);
}

void TConMainWindow::CmTextColor()
{
    static const TColorCommand command = {
        "Text Color", TDefaultTool::TextPen,
        [](const TTools& t) -> std::optional<const TLogColor*> {
            return t.TextPen != nullptr ? std::optional(t.TextPen->GetColor()) : std::nullopt;
        },
        [](const TTools& t, const TLogColor* color) { t.TextPen->SetColor(color); },
        &TConDrawWindow::SetSelectionTextColor};
    RunColorCommand(command);
}

void TConMainWindow::CmTextBackgroundColor()
{
    static const TColorCommand command = {
        "Text Background Color", TDefaultTool::TextPen,
        [](const TTools& t) -> std::optional<const TLogColor*> {
            return t.TextPen != nullptr ? std::optional(t.TextPen->GetBackColor()) : std::nullopt;
        },
        [](const TTools& t, const TLogColor* color) { t.TextPen->SetBackColor(color); },
        &TConDrawWindow::SetSelectionTextBackgroundColor};
    RunColorCommand(command);
}

//
// The radio groups
//

namespace {

std::optional<int> PenTransparencyOf(const TTools& t)
{
    return t.Pen != nullptr ? std::optional(t.Pen->GetTransparency()) : std::nullopt;
}

void SetPenTransparency(const TTools& t, int mode) { t.Pen->SetTransparency(mode); }

std::optional<int> TextTransparencyOf(const TTools& t)
{
    return t.TextPen != nullptr ? std::optional(t.TextPen->GetTransparency()) : std::nullopt;
}

void SetTextTransparency(const TTools& t, int mode) { t.TextPen->SetTransparency(mode); }

} // namespace

void TConMainWindow::CmPenOpaque()
{
    static const TRadioCommand command = {"Make Opaque",
                                          TDefaultTool::Pen,
                                          &TConMainWindow::CurrentBackgroundModeCommand,
                                          0,
                                          PenTransparencyOf,
                                          SetPenTransparency,
                                          &TConDrawWindow::SetSelectionBackgroundMode};
    RunRadioCommand(command, CM_PEN_OPAQUE, ToolOpaque);
}

void TConMainWindow::CmPenTransparent()
{
    static const TRadioCommand command = {"Make Transparent",
                                          TDefaultTool::Pen,
                                          &TConMainWindow::CurrentBackgroundModeCommand,
                                          0,
                                          PenTransparencyOf,
                                          SetPenTransparency,
                                          &TConDrawWindow::SetSelectionBackgroundMode};
    RunRadioCommand(command, CM_PEN_TRANSPARENT, ToolTransparent);
}

void TConMainWindow::CmLineStyle(int id, int style)
{
    static const TRadioCommand command = {
        "Line Style", TDefaultTool::Pen, &TConMainWindow::CurrentLineStyleCommand, 0,
        [](const TTools& t) {
            return t.Pen != nullptr ? std::optional(t.Pen->GetStyle()) : std::nullopt;
        },
        [](const TTools& t, int value) { t.Pen->SetStyle(value); },
        &TConDrawWindow::SetSelectionLineStyle};
    RunRadioCommand(command, id, style);
}

void TConMainWindow::CmFillPattern(int id, int style)
{
    static const TRadioCommand command = {
        "Fill Pattern", TDefaultTool::Brush, &TConMainWindow::CurrentFillPatternCommand, 0,
        [](const TTools& t) {
            return t.Brush != nullptr ? std::optional(t.Brush->GetStyle()) : std::nullopt;
        },
        [](const TTools& t, int value) { t.Brush->SetStyle(value); },
        &TConDrawWindow::SetSelectionFillPattern};
    RunRadioCommand(command, id, style);
}

void TConMainWindow::CmTextOpaque()
{
    static const TRadioCommand command = {"Text Opaque",
                                          TDefaultTool::TextPen,
                                          &TConMainWindow::CurrentTextBackgroundCommand,
                                          CM_TEXT_TRANSPARENT,
                                          TextTransparencyOf,
                                          SetTextTransparency,
                                          &TConDrawWindow::SetSelectionTextBackgroundMode};
    RunRadioCommand(command, CM_TEXT_OPAQUE, ToolOpaque);
}

void TConMainWindow::CmTextTransparent()
{
    static const TRadioCommand command = {"Text Transparent",
                                          TDefaultTool::TextPen,
                                          &TConMainWindow::CurrentTextBackgroundCommand,
                                          CM_TEXT_OPAQUE,
                                          TextTransparencyOf,
                                          SetTextTransparency,
                                          &TConDrawWindow::SetSelectionTextBackgroundMode};
    RunRadioCommand(command, CM_TEXT_TRANSPARENT, ToolTransparent);
}

void TConMainWindow::CmLineStyleItem(int id) { CmLineStyle(id, format_menu::LineStyleOf(id)); }

void TConMainWindow::CmFillPatternItem(int id)
{
    CmFillPattern(id, format_menu::FillPatternOf(id));
}

void TConMainWindow::CmTextFontItem(int id) { CmTextFont(id, format_menu::FontKindOf(id), ""); }

void TConMainWindow::CmTextStyleItem(int id) { CmTextStyle(id, format_menu::TextStyleBitOf(id)); }

//
// The fonts
//

void TConMainWindow::CmTextFont(int id, int fontKind, const char* face)
{
    RunFontCommand(id, fontKind, face, nullptr);
}

void TConMainWindow::CmTrueTypeFont(int id, int fontKind, const LOGFONT* font)
{
    if (font != nullptr)
        RunFontCommand(id, fontKind, nullptr, font);
}

// The chooser starts from the selection's font when its text pens agree
// and hold a complete font; otherwise from the first one's face and height
// in pixels of the frame's screen; without a selection from nothing.
void TConMainWindow::CmChooseTrueTypeFont()
{
    owl::TChooseFontDialog::TData data;
    data.Flags = CF_BOTH | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL;
    if (const TConDrawWindow* window = SelectionWindow(*this)) {
        const TChosen& selection = *window->GetSelection();
        if (const TTextPen* first = selection.At(0)->GetTextPen()) {
            const bool agree = selection.GetCount() == 1
                || !AnySelectedDiffers(*window, [first](const TGraphic& graphic) {
                       return graphic.GetTextPen() == nullptr
                           || !graphic.GetTextPen()->IsEqual(*first);
                   });
            if (agree && first->UsesLogFont()) {
                data.LogFont = first->GetLogFont();
            } else {
                std::strncpy(data.LogFont.lfFaceName, first->GetFaceName().c_str(),
                             LF_FACESIZE - 1);
                const HDC screen = GetDC(Handle);
                data.LogFont.lfHeight =
                    -MulDiv(first->GetHeight(), GetDeviceCaps(screen, LOGPIXELSY), 72);
                ReleaseDC(Handle, screen);
            }
        }
    }
    if (owl::TChooseFontDialog(this, data).Execute() != IDOK) {
        ShowCommonDialogError(data.Error, Handle);
        return;
    }
    CmTrueTypeFont(CM_CHOOSE_TRUE_TYPE_FONT, fkTrueType, &data.LogFont);
}

//
// The text style
//

void TConMainWindow::CmTextNormal()
{
    if (TConDrawWindow* window = SelectionWindow(*this)) {
        const bool changes = AnySelectedDiffers(*window, [](const TGraphic& graphic) {
            return graphic.GetTextPen() != nullptr && graphic.GetTextPen()->GetStyle() != 0;
        });
        if (RecordFormatStep(*this, *window, "Text Normal", changes))
            window->SetSelectionTextStyle(tsNormal);
        return;
    }
    CheckItem(Handle, CM_TEXT_NORMAL, true);
    for (int id = CM_TEXT_STYLE_FIRST; id <= CM_TEXT_STYLE_LAST; ++id)
        CheckItem(Handle, id, false);
    DefaultTextPen->SetStyle(tsNormal);
    HandDefaultToDrawWindows(TDefaultTool::TextPen);
}

// The selection's step is always recorded: the item's check mark, not the
// graphics, says whether the bit is set or cleared.
void TConMainWindow::CmTextStyle(int id, int bit)
{
    const UINT state = GetMenuState(GetMenu(Handle), UINT(id), MF_BYCOMMAND);
    const bool checked = state != UINT(-1) && (state & MF_CHECKED) != 0;
    if (TConDrawWindow* window = SelectionWindow(*this)) {
        if (!RecordFormatStep(*this, *window, TextStyleLabel(bit), true))
            return;
        if (checked)
            window->ClearSelectionTextStyle(bit);
        else
            window->SetSelectionTextStyle(bit);
        return;
    }
    int style = DefaultTextPen->GetStyle();
    if (checked) {
        style ^= bit;
        CheckItem(Handle, id, false);
        if (style == tsNormal)
            CheckItem(Handle, CM_TEXT_NORMAL, true);
    } else {
        style |= bit;
        CheckItem(Handle, id, true);
        CheckItem(Handle, CM_TEXT_NORMAL, false);
    }
    DefaultTextPen->SetStyle(style);
    HandDefaultToDrawWindows(TDefaultTool::TextPen);
}

//
// The sizes
//

// The step is recorded when any selected pen's width differs from the new
// one, so that a change is never left out of the history.
void TConMainWindow::CmLineWidth()
{
    int start = DefaultPen->GetWidth();
    if (const TConDrawWindow* window = SelectionWindow(*this)) {
        const TMMIPen* first = window->GetSelection()->At(0)->GetPen();
        const bool shared = first != nullptr
            && !AnySelectedDiffers(*window, [first](const TGraphic& graphic) {
                   return graphic.GetPen() == nullptr
                       || graphic.GetPen()->GetWidth() != first->GetWidth();
               });
        if (shared)
            start = first->GetWidth();
    }
    const std::optional<int> width =
        AskForInteger(this, TStringResource(IDS_PEN_WIDTH_CAPTION).GetText(),
                      TStringResource(IDS_PEN_WIDTH_PROMPT).GetText(), start, NarrowestPen,
                      WidestPen);
    if (!width)
        return;
    if (TConDrawWindow* window = SelectionWindow(*this)) {
        const bool changes = AnySelectedDiffers(*window, [&width](const TGraphic& graphic) {
            return graphic.GetPen() != nullptr && graphic.GetPen()->GetWidth() != *width;
        });
        if (RecordFormatStep(*this, *window, "Line Width", changes))
            window->SetSelectionLineWidth(*width);
        return;
    }
    DefaultPen->SetWidth(*width);
    HandDefaultToDrawWindows(TDefaultTool::Pen);
}

// Without an active draw window the height asked for goes nowhere.
void TConMainWindow::CmTextSize()
{
    const TGraphic* single = SingleSelected(SelectionWindow(*this));
    const TTextPen* startPen = single != nullptr && single->GetTextPen() != nullptr
        ? single->GetTextPen()
        : DefaultTextPen.get();
    const std::optional<int> height =
        AskForInteger(this, "Text Height", "Default Text Height?", startPen->GetHeight(),
                      LowestText, HighestText);
    if (!height || ActiveDrawWindow == nullptr)
        return;
    if (TConDrawWindow* window = SelectionWindow(*this)) {
        const bool changes = AnySelectedDiffers(*window, [&height](const TGraphic& graphic) {
            return graphic.GetTextPen() != nullptr && graphic.GetTextPen()->GetHeight() != *height;
        });
        if (!RecordFormatStep(*this, *window, "Text Height", changes))
            return;
    }
    SetTextHeight(*height);
}

void TConMainWindow::SetTextHeight(int height)
{
    if (TConDrawWindow* window = SelectionWindow(*this)) {
        window->SetSelectionTextHeight(height);
        return;
    }
    DefaultTextPen->SetHeight(height);
    HandDefaultToDrawWindows(TDefaultTool::TextPen);
}

// The box refuses factors of 0 or below; the scaling is one undo step, as
// the Size command's is.
void TConMainWindow::CmScaleSelection()
{
    if (ActiveDrawWindow == nullptr)
        return;
    char text[32] = "100,100";
    TMMIInputDialog dialog(this, TStringResource(IDS_SCALE_CAPTION).GetText(),
                           TStringResource(IDS_SCALE_PROMPT).GetText(), text, sizeof text,
                           nullptr, false, nullptr, std::make_unique<TScaleFactorsValidator>());
    if (dialog.Execute() != IDOK)
        return;
    TConDrawWindow* window = SelectionWindow(*this);
    if (window == nullptr
        || !RecordAttributeChangeUndo(window, window->GetSelection(), UndoGroupStart, "Scale",
                                      UndoAsk))
        return;
    const TScaleFactors factors = ParseScaleFactors(text);
    window->ScaleSelection(factors.X, factors.Y);
}
