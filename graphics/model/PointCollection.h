#pragma once
// The owned, ordered list of points that holds the vertices of polygons,
// polylines and curves, with the flat POINT array that the GDI polygon and
// polyline calls take.

#include "graphics/model/MMIPoint.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <memory>
#include <vector>

// How the point lists of a stream older than "A8.2c" are laid out: as object
// records, or as raw pairs of 32-bit coordinates. Decided at the first such
// list of each stream and kept with that stream, so one file's form never
// carries over to another.
enum class TPointListForm : int { Unknown = 0, Raw = 1, Object = 2 };

TPointListForm PointListForm(const owl::ipstream& is);
// A stream whose form is known without looking (clipboard data is always in
// the object form) says so before its first list is read.
void SetPointListForm(owl::ipstream& is, TPointListForm form);

class TPointCollection : public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TPointCollection> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The POINT array grows in blocks of this many points.
    static constexpr int BlockPoints = 1024;

    // Empty, with a zero-filled POINT array of one block.
    TPointCollection();
    explicit TPointCollection(owl::streamable_init);
    TPointCollection(const TPointCollection&) = delete;
    TPointCollection& operator=(const TPointCollection&) = delete;
    ~TPointCollection() override;

    virtual TPointCollection* Clone() const;
    // Takes ownership and appends; enlarges the POINT array when the list
    // outgrows it. A null point is not taken.
    virtual void Add(TMMIPoint* point);
    virtual TMMIPoint* First() const;
    virtual TMMIPoint* Last() const;
    // Moves every point; the list counts as unchanged.
    virtual void OffsetAll(const TMMIPoint* delta);
    // The points' coordinates in the POINT array, which belongs to the
    // collection and stays valid until it is enlarged or the collection dies.
    virtual POINT* GetPoints();
    virtual void RefreshPoints();
    // Takes ownership and appends without enlarging the array; returns the
    // new count.
    virtual int Append(TMMIPoint* point);
    // Takes the point out of the list without deleting it (the caller owns it
    // then); an index outside the list changes nothing but the mark.
    virtual void RemoveAt(int index);
    // Takes ownership and inserts before index (the count appends); any other
    // index leaves the point with the caller.
    virtual void InsertAt(int index, TMMIPoint* point);
    // The point at index takes the coordinates of the one given.
    virtual void SetAt(int index, const TMMIPoint* point);
    virtual void Remove(TMMIPoint* point);
    virtual void DeleteAll();
    virtual int IsA() const { return TypeId::TPointCollection; }
    virtual const char* NameOf() const { return "TPointCollection"; }
    virtual const char* StreamableName() const { return NameOf(); }

    // Makes this list a copy of other's: the common points take the other's
    // coordinates, the missing ones are cloned, the surplus ones deleted.
    void Assign(const TPointCollection* other);
    // Null outside 0..count - 1.
    TMMIPoint* At(int index) const;
    // -1 when the point is not in the list.
    int IndexOf(const TMMIPoint* point) const;
    int GetCount() const { return static_cast<int>(Points.size()); }
    // The same as Remove and DeleteAll, leaving the modified mark as it is.
    void RemoveUnmarked(TMMIPoint* point);
    void DeleteAllUnmarked();

    // Set by every change of the list; the POINT array must then be
    // refreshed before it goes to GDI.
    bool IsModified() const { return Modified; }
    // Capacity of the POINT array, in blocks of BlockPoints.
    int GetBlocks() const { return Blocks; }
    // Room for count points in the list and the POINT array, so that a list
    // that grows point by point is not copied again and again.
    void Reserve(int count);

  private:
    // Enlarges Blocks to hold the list.
    void FitBlocks();
    void ReadObjectForm(owl::ipstream& is);
    void ReadRawForm(owl::ipstream& is);
    void Take(TMMIPoint* point);
    TMMIPoint* Detach(int index);

    std::vector<std::unique_ptr<TMMIPoint>> Points;
    // The POINT array holds Blocks * BlockPoints zero-filled points. Its
    // storage is made when GetPoints first needs it: a window's file holds
    // thousands of collections that are read but not yet drawn, and
    // zero-filling a block for each as it is read cost more than reading
    // them.
    int Blocks = 1;
    std::vector<POINT> PointArray;
    bool Modified = false;
};
