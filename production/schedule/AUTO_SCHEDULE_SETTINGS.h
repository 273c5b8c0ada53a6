// AUTO_SCHEDULE_SETTINGS: what the "Auto Schedule" options dialog asks before a run, as
// a record with its validation, its presets and its settings values ("AutoSchedDepth",
// "AutoSchedOrder", "AutoSchedLoc", "ShootRate" in tenths), so that the dialog only binds
// controls to it.
#pragma once

#include "platform/base/CString.h"

#include <cstdint>

class CWinAppEx;

struct AUTO_SCHEDULE_DEPTH {
    const char* name;
    int population;
    int stagnationLimit;
};

struct AUTO_SCHEDULE_SETTINGS {
    enum : int { DepthCount = 5, MaxSlider = 16, SliderTicks = 4 };
    enum : int { SUPERFICIAL = 0, SHALLOW = 1, STANDARD = 2, DEEP = 3, VERY_DEEP = 4 };

    int depth = SHALLOW;    // 0..4
    int bias = 1;           // in-sequence bias, 0 off .. 16 high
    int balance = 8;        // 0 cast .. 16 location
    double shootRate = 7.0; // screen minutes shot in an ideal day, 1..30
    uint32_t seed = 1;      // the same seed gives the same schedule

    // "Superficial", "Shallow", "Standard", "Deep", "Very Deep" with their population and
    // stagnation limit.
    static const AUTO_SCHEDULE_DEPTH Depths[DepthCount];

    int GetPopulation() const { return Depths[ClampedDepth()].population; }
    int GetStagnationLimit() const { return Depths[ClampedDepth()].stagnationLimit; }
    // Shoot rate x 60000, truncated.
    int GetMsPerDay() const { return int(shootRate * 60000.0); }
    // Depth 0 runs no search: the dialog hides the shoot rate and both sliders.
    bool IsSearched() const { return depth > SUPERFICIAL; }

    // The dialog's range check of the shoot rate: false with the framework's message.
    // The list and the sliders cannot leave their ranges; the search clamps them.
    bool Validate(CString& message) const;
    // Values out of range read as the nearest valid one.
    void Load(const CWinAppEx& app);
    void Save(CWinAppEx& app) const;

private:
    int ClampedDepth() const { return depth < 0 ? 0 : depth >= DepthCount ? DepthCount - 1 : depth; }
};
