#pragma once
// What the tests of both graphic attribute dialogs share: a real draw
// window with a project, engine Mixer with items Speed and V01..Vn, the
// caller's values and working container the dialog edits, attributes bound
// to Mixer's items that their editors accept as they stand, and the rows of
// the dialogs' attribute lists read by row data.

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "tags/RefreshTime.h"

#include "support/BalloonRecorder.h"
#include "support/ScopedSingleton.h"
#include "support/WindowPropertiesFor.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

class AttributeDialogFixture : public testing::Test {
  protected:
    // Mixer's items Speed and V01..V(items).
    explicit AttributeDialogFixture(int items)
    {
        Mixer.AddItem("Speed", 11, itInteger);
        for (int n = 1; n <= items; ++n)
            Mixer.AddItem(ItemName(n).c_str(), 100 + n, itInteger);
    }

    void SetUp() override
    {
        ASSERT_TRUE(Frame.Create());
        Window = std::make_unique<TConDrawWindow>(&Frame, Properties.get());
        ASSERT_TRUE(Window->Create());
    }

    static std::string ItemName(int n)
    {
        char name[8];
        std::snprintf(name, sizeof name, "V%02d", n);
        return name;
    }

    // The graphic goes into the window and is its selection.
    template <class T>
    T* Place(T* graphic)
    {
        Window->GetContents()->Add(graphic);
        Window->GetSelection()->Add(graphic);
        return graphic;
    }

    TRectangle* Rectangle() { return Place(new TRectangle(10, 20, 110, 70, 0)); }

    // Attributes bound to items of Mixer that their editors accept as they
    // stand: a discrete colour, a fixed value.
    TDynAttrColor* Color(int kind, const char* item = "Speed")
    {
        auto* color = new TDynAttrColor(kind);
        color->SetTag(Mixer.NewTagOf(item));
        color->valueKind.Set(TTagValueKind::Discrete);
        return color;
    }

    TDynAttrSendData* SendValue(const std::string& item, const char* value = "5")
    {
        auto* send = new TDynAttrSendData();
        send->SetTag(Mixer.NewTagOf(item.c_str()));
        send->fixedText.Set(value);
        return send;
    }

    TDynAttrSendData* SendValueAt(int instance) const
    {
        return dynamic_cast<TDynAttrSendData*>(Working.GetOperatorAttr(SendValueKind, instance));
    }

    // The tags of the Send Value instances in order, blank-separated.
    std::string SendValueTags() const
    {
        std::string tags;
        for (int n = 0; n < Working.CountOperatorAttrs(SendValueKind); ++n) {
            char name[TTag::NameBufferSize] = {};
            if (const TDynAttrSendData* send = SendValueAt(n); send && send->GetTag())
                send->GetTag()->GetName(name, nullptr);
            tags += (tags.empty() ? "" : " ") + std::string(name);
        }
        return tags;
    }

    // The row of the list whose data is the kind's instance; -1 for none.
    static int RowOfData(HWND list, int kind, int instance)
    {
        LVFINDINFOA find = {};
        find.flags = LVFI_PARAM;
        find.lParam = (LPARAM(instance) << 16) | kind;
        return int(SendMessageA(list, LVM_FINDITEMA, WPARAM(-1), LPARAM(&find)));
    }

    static int StateImageOf(HWND list, int row)
    {
        return int((ListView_GetItemState(list, row, LVIS_STATEIMAGEMASK)) >> 12);
    }

    static std::string TextOfRow(HWND list, int row)
    {
        char text[256] = {};
        ListView_GetItemText(list, row, 0, text, sizeof text);
        return text;
    }

    // The tip the dialog gives the list's row.
    static std::string TipOfRow(HWND dialog, HWND list, int id, int row)
    {
        char text[2048] = {};
        NMLVGETINFOTIPA tip = {};
        tip.hdr = {list, UINT_PTR(id), UINT(LVN_GETINFOTIPA)};
        tip.pszText = text;
        tip.cchTextMax = int(sizeof text);
        tip.iItem = row;
        SendMessageA(dialog, WM_NOTIFY, WPARAM(id), LPARAM(&tip));
        return text;
    }

    // The colour the dialog draws the list's row in.
    static COLORREF ColorOfRow(HWND dialog, HWND list, int id, int row)
    {
        NMLVCUSTOMDRAW draw = {};
        draw.nmcd.hdr = {list, UINT_PTR(id), UINT(NM_CUSTOMDRAW)};
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        draw.nmcd.dwItemSpec = DWORD_PTR(row);
        draw.nmcd.hdc = GetDC(list);
        SendMessageA(dialog, WM_NOTIFY, WPARAM(id), LPARAM(&draw));
        ReleaseDC(list, draw.nmcd.hdc);
        return draw.clrText;
    }

    // The project first: it makes control-engine and other lists of its own,
    // which the test's engines then stand in for.
    TConProject Project;
    testing_support::MixerItems Mixer;
    TRefreshTimeList Groups;
    testing_support::ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList>
        GroupsSet{Groups};
    BalloonRecorder Balloons;
    owl::TFrameWindow Frame{nullptr, "Graphic attributes test frame"};
    std::unique_ptr<TWindowProperties> Properties =
        testing_support::WindowPropertiesFor(L"Attributes", 1);
    std::unique_ptr<TConDrawWindow> Window;
    int Beep = 0;
    int FocusFrame = 0;
    int HotKey = 0;
    int Modifiers = 0;
    TDynObjInterface Working;
};
