#pragma once
// A graphic that shows a Windows icon resource by name at the system icon
// size. It keeps only the name; the icon is loaded when it is drawn, from
// the program's own resources or else from the system's icons. Icons are
// never resized.

#include "graphics/model/Graphic.h"

#include <windows.h>

#include <string>

class TMMIIcon : public TGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TMMIIcon> {
      public:
        using TStreamerFor::TStreamerFor;
        // The graphic as a base part; then a name as the word 0 and a
        // string, or an integer resource id as a non-zero word and the id
        // (a word).
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // At (x, y), the system icon size. The name is a text or an integer
    // resource id (MAKEINTRESOURCE); a text is copied.
    TMMIIcon(int x, int y, const char* name);
    // The integer resource id of the low 16 bits of id.
    TMMIIcon(int x, int y, int id);
    explicit TMMIIcon(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TMMIIcon; }
    const char* NameOf() const override { return "TIcon"; }
    const char* GetTypeLabel() const override { return "Icon"; }
    // Text colour, visibility and blink, both sizes and both positions.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // All but alarm acknowledgement.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;

    // Moves the icon whole; null is ignored.
    void SetFirstCorner(const TMMIPoint* point) override;
    // Icons are never resized.
    void SetSecondCorner(const TMMIPoint*) override {}
    void ScaleByRatio(TScaleRatio, TScaleRatio) override {}
    // When the port wants it, the port draws the icon.
    void Draw(TPort* port) override;

    virtual void SetResourceId(int id);
    virtual void SetName(const char* name);

    // The name text or integer resource id; null when none.
    const char* GetIconName() const { return IconName; }
    // Whether the name is an integer resource id.
    bool HasResourceId() const { return IconName != nullptr && IS_INTRESOURCE(IconName); }

  private:
    // Points into NameText for a text name; holds the id of an integer one.
    const char* IconName = nullptr;
    std::string NameText;
};
