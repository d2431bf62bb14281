#pragma once
// While one lives, the trends and XY plots the thread reads are not laid
// out: the trend manager reads its copies so, as it lays a copy out only
// when it runs, and so does a check of a window file whose contents are
// thrown away.

class TUnlaidChartReads {
  public:
    TUnlaidChartReads();
    ~TUnlaidChartReads();
    TUnlaidChartReads(const TUnlaidChartReads&) = delete;
    TUnlaidChartReads& operator=(const TUnlaidChartReads&) = delete;

    // Whether one lives on the thread.
    static bool Active();

  private:
    bool Outer;
};
