#pragma once
// A graphic that shows a Windows icon resource by name at the system icon
// size. It keeps only the name; the icon is loaded when it is drawn.

#include "graphics/model/Graphic.h"

#include <windows.h>

class TMMIIcon : public TGraphic {
  public:
    // At (x, y), the system icon size. The name is a text that outlives the
    // graphic or an integer resource id (MAKEINTRESOURCE); it is not owned.
    TMMIIcon(int x, int y, const char* name);
    // The integer resource id of the low 16 bits of id.
    TMMIIcon(int x, int y, int id);
    explicit TMMIIcon(owl::streamable_init);
    ~TMMIIcon() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TMMIIcon; }
    const char* NameOf() const override { return "TIcon"; }
    const char* GetTypeLabel() const override { return "Icon"; }

    // Moves the icon whole; null is ignored.
    void SetFirstCorner(const TMMIPoint* point) override;
    // Icons are never resized.
    void SetSecondCorner(const TMMIPoint*) override {}
    void ScaleBy(int, int) override {}
    // When the port wants it, the port draws the icon.
    void Draw(TPort* port) override;

    virtual void SetResourceId(int id);
    virtual void SetName(const char* name);

    // The name text or integer resource id; null when none.
    const char* GetIconName() const { return IconName; }

  private:
    const char* IconName = nullptr;
};
