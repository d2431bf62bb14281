// The draw window's attribute clipboard: Copy takes a copy of the one
// selected primary graphic's attributes and options; the three pastes put
// clones of the enabled clipboard attributes of kinds each selected graphic
// accepts into its container, as their mode says, and refuse a selection
// that holds a graphic that is not primary.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/AttributePaste.h"

#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A rectangle that is no primary graphic, as a table is.
class SecondaryRectangle : public TRectangle {
  public:
    SecondaryRectangle() : TRectangle(0, 0, 10, 10, 1) {}
    int IsPrimaryGraphic() const override { return 0; }
};

// The attribute, marked by its extra word so that its clones are known.
template <class TAttr, class... TArgs>
TDynamicAttr* Marked(int mark, TArgs... args)
{
    auto* attribute = new TAttr(args...);
    attribute->SetExtra(mark);
    return attribute;
}

// A graphic's attributes as kind:mark, engine-driven, then first
// operator-driven instances after "|", then further instances after "|";
// "none" without a container.
std::string Layout(const TGraphic& graphic)
{
    const TDynObjInterface* attributes = graphic.GetInterface();
    if (attributes == nullptr)
        return "none";
    std::string text;
    const auto note = [](TDynamicAttr* attribute, void* user) {
        *static_cast<std::string*>(user) +=
            std::to_string(attribute->GetKind()) + ":" + std::to_string(attribute->GetExtra()) + " ";
    };
    attributes->ForEachEngineAttr(note, &text);
    text += "| ";
    attributes->ForEachFirstOperatorAttr(note, &text);
    text += "| ";
    attributes->ForEachExtraOperatorAttr(
        [](TDynamicAttr* attribute, int, void* user) {
            *static_cast<std::string*>(user) += std::to_string(attribute->GetKind()) + ":"
                + std::to_string(attribute->GetExtra()) + " ";
        },
        &text);
    return text;
}

// The copied graphic's attributes: engine-driven Visibility/Blink (100) and
// Fill Color (101), a disabled Line Color (102) and a Text Color (103),
// which rectangles do not take; operator-driven Upload Recipe (110) with a
// further instance (111), and an Alarm Acknowledge (112), which rectangles
// do not take.
std::unique_ptr<TDynObjInterface> Clipboard()
{
    auto clipboard = std::make_unique<TDynObjInterface>();
    clipboard->SetEngineAttr(Marked<TDynAttrVisibleBlink>(100));
    clipboard->SetEngineAttr(Marked<TDynAttrColor>(101, FillColorKind));
    TDynamicAttr* disabled = Marked<TDynAttrColor>(102, LineColorKind);
    disabled->Disable();
    clipboard->SetEngineAttr(disabled);
    clipboard->SetEngineAttr(Marked<TDynAttrColor>(103, TextColorKind));
    clipboard->AddOperatorAttr(Marked<TDynAttrUploadRecipe>(110));
    clipboard->AddOperatorAttr(Marked<TDynAttrUploadRecipe>(111));
    TDynamicAttr* acknowledge = Marked<TDynAttrSendDiscrete>(112);
    acknowledge->SetKind(AlarmAckKind);
    clipboard->AddOperatorAttr(acknowledge);
    return clipboard;
}

class AttributePasteTest : public editor_testing::DrawWindowTest {
  protected:
    // A rectangle with its own Visibility/Blink (1), Upload Recipe (2) with
    // a further instance (3) and Send Discrete (4).
    TGraphic* Attributed(TConDrawWindow& window)
    {
        TGraphic* graphic = AddRectangles(window, 1).front();
        TDynObjInterface& own = graphic->GetOrCreateInterface();
        own.SetEngineAttr(Marked<TDynAttrVisibleBlink>(1));
        own.AddOperatorAttr(Marked<TDynAttrUploadRecipe>(2));
        own.AddOperatorAttr(Marked<TDynAttrUploadRecipe>(3));
        own.AddOperatorAttr(Marked<TDynAttrSendDiscrete>(4));
        return graphic;
    }
};

constexpr std::uint32_t BothOptions = BeepOptionFlag | FocusFrameOptionFlag;

} // namespace

// Each paste onto a graphic with attributes of its own and onto one without
// a container. Only enabled attributes of accepted kinds arrive. Ignore
// keeps the graphic's own at a place it has; Replace puts the clipboard's
// there, but appends a further instance even where one stands; Delete
// Existing drops what the clipboard lacks and sets the options as copied.
TEST_F(AttributePasteTest, EachModePastesTheAcceptedEnabledAttributes)
{
    const std::unique_ptr<TDynObjInterface> clipboard = Clipboard();
    const struct {
        const char* Name;
        std::function<void(TConDrawWindow&)> Paste;
        std::string Attributed;
        std::string Bare;
        std::uint32_t Options;
    } cases[] = {
        {"replace duplicates",
         [&](TConDrawWindow& w) { w.PasteDynamicAttributesReplaceDuplicates(clipboard.get()); },
         "3:100 1:101 | 3:4 8:110 | 8:3 8:111 ", "3:100 1:101 | 8:110 | 8:111 ", BothOptions},
        {"ignore duplicates",
         [&](TConDrawWindow& w) { w.PasteDynamicAttributesIgnoreDuplicates(clipboard.get()); },
         "3:1 1:101 | 8:2 3:4 | 8:3 ", "3:100 1:101 | 8:110 | 8:111 ", BothOptions},
        {"delete existing",
         [&](TConDrawWindow& w) {
             w.PasteDynamicAttributesDeleteExisting(clipboard.get(), 1, 0);
         },
         "3:100 1:101 | 8:110 | 8:111 ", "3:100 1:101 | 8:110 | 8:111 ", BeepOptionFlag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto window = MakeWindow(1);
        TGraphic* attributed = Attributed(*window);
        TGraphic* bare = AddRectangles(*window, 1).front();
        ASSERT_EQ(bare->GetFlags() & BothOptions, BothOptions);
        Select(*window, {attributed, bare});
        c.Paste(*window);
        EXPECT_EQ(Layout(*attributed), c.Attributed);
        EXPECT_EQ(Layout(*bare), c.Bare);
        EXPECT_EQ(attributed->GetFlags() & BothOptions, c.Options);
        EXPECT_EQ(bare->GetFlags() & BothOptions, c.Options);
        EXPECT_NE(window->IsModified(), 0);
        EXPECT_NE(attributed->GetInterface()->GetEngineAttr(VisibilityBlinkKind),
                  clipboard->GetEngineAttr(VisibilityBlinkKind));
    }
}

// A graphic that takes none of the clipboard's kinds still gets a container.
TEST_F(AttributePasteTest, AGraphicWithoutAttributesGetsAContainer)
{
    TDynObjInterface clipboard;
    TDynamicAttr* acknowledge = Marked<TDynAttrSendDiscrete>(112);
    acknowledge->SetKind(AlarmAckKind);
    clipboard.AddOperatorAttr(acknowledge);
    TRectangle rectangle(0, 0, 10, 10, 1);
    PasteAttributesIntoGraphic(rectangle, clipboard, false);
    EXPECT_EQ(Layout(rectangle), "| | ");
}

// A graphic that is not primary in the selection refuses every paste, and
// the window stays unmodified; so does an empty clipboard. An empty
// selection, which holds nothing but primary graphics, changes no graphic
// but marks the window modified.
TEST_F(AttributePasteTest, PastesRefuseASelectionThatIsNotAllPrimary)
{
    const std::unique_ptr<TDynObjInterface> clipboard = Clipboard();
    const std::function<void(TConDrawWindow&, const TDynObjInterface*)> pastes[] = {
        [](TConDrawWindow& w, const TDynObjInterface* a) {
            w.PasteDynamicAttributesReplaceDuplicates(a);
        },
        [](TConDrawWindow& w, const TDynObjInterface* a) {
            w.PasteDynamicAttributesIgnoreDuplicates(a);
        },
        [](TConDrawWindow& w, const TDynObjInterface* a) {
            w.PasteDynamicAttributesDeleteExisting(a, 0, 0);
        },
    };
    for (const auto& paste : pastes) {
        const auto window = MakeWindow(1);
        TGraphic* attributed = Attributed(*window);
        auto* secondary = new SecondaryRectangle;
        window->GetContents()->Add(secondary);
        Select(*window, {attributed, secondary});
        const std::string before = Layout(*attributed);
        {
            MessageBoxRecorder boxes;
            paste(*window, clipboard.get());
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text,
                      L"The chosen graphic(s) must only be Primary Graphic(s).");
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Paste Dynamic Attributes Aborted");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
        Select(*window, {attributed});
        paste(*window, nullptr);
        EXPECT_EQ(Layout(*attributed), before);
        EXPECT_EQ(Layout(*secondary), "none");
        EXPECT_EQ(window->IsModified(), 0);

        Select(*window, {});
        paste(*window, clipboard.get());
        EXPECT_EQ(Layout(*attributed), before);
        EXPECT_NE(window->IsModified(), 0);
    }
}

// Copy takes a clone of the one selected graphic's container and its two
// options, and asks the frame to make the window active. A graphic that is
// not primary, or has no attributes, is refused with a box, and any other
// count of selected graphics does nothing; the clipboard stays.
TEST_F(AttributePasteTest, CopyTakesOnePrimaryGraphicsAttributes)
{
    const auto window = MakeWindow(4);
    TGraphic* attributed = Attributed(*window);
    attributed->ClearFlags(FocusFrameOptionFlag);
    TGraphic* bare = AddRectangles(*window, 1).front();
    auto* secondary = new SecondaryRectangle;
    secondary->GetOrCreateInterface();
    window->GetContents()->Add(secondary);

    std::unique_ptr<TDynObjInterface> copied;
    int beep = 7;
    int focusFrame = 7;
    const struct {
        const char* Name;
        std::vector<TGraphic*> Selection;
        const wchar_t* Refusal;
    } refused[] = {
        {"two graphics", {attributed, bare}, nullptr},
        {"none", {}, nullptr},
        {"not primary", {secondary}, L"The chosen graphic(s) must only be Primary Graphic(s)."},
        {"no attributes", {bare}, L"The chosen graphic does not have Dynamic Attributes."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        Select(*window, c.Selection);
        MessageBoxRecorder boxes;
        window->CopyDynamicAttributes(copied, beep, focusFrame);
        EXPECT_EQ(copied, nullptr);
        EXPECT_EQ(beep, 7);
        ASSERT_EQ(boxes.Calls().size(), c.Refusal != nullptr ? 1u : 0u);
        if (c.Refusal != nullptr) {
            EXPECT_EQ(boxes.Calls()[0].Text, c.Refusal);
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Copy Dynamic Attributes Aborted");
        }
    }
    EXPECT_TRUE(Frame.Activated.empty());

    Select(*window, {attributed});
    window->CopyDynamicAttributes(copied, beep, focusFrame);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied.get(), attributed->GetInterface());
    EXPECT_TRUE(copied->IsSameAs(*attributed->GetInterface()));
    EXPECT_EQ(beep, 1);
    EXPECT_EQ(focusFrame, 0);
    EXPECT_EQ(Frame.Activated, std::vector<int>{4});
    EXPECT_EQ(window->IsModified(), 0);
}
