/*
 * Checks the search options and carries them to and from the application's settings, where Load
 * clamps whatever it finds; the seed is not stored.
 */
#include "production/schedule/AUTO_SCHEDULE_SETTINGS.h"

#include "common/CWinAppEx.h"

#include <algorithm>

// The depth value, also the one saved, is the index here, so the order must match SUPERFICIAL to
// VERY_DEEP.
const AUTO_SCHEDULE_DEPTH AUTO_SCHEDULE_SETTINGS::Depths[DepthCount] = {
    {"Superficial", 10, 10}, {"Shallow", 100, 50}, {"Standard", 300, 75}, {"Deep", 1000, 100}, {"Very Deep", 2000, 200},
};

namespace {

const double kMinShootRate = 1.0, kMaxShootRate = 30.0;

} // namespace

bool AUTO_SCHEDULE_SETTINGS::Validate(CString& message) const
{
    message.Empty();
    // Negated so that a NaN, which fails both comparisons, is rejected as well.
    if (!(shootRate >= kMinShootRate && shootRate <= kMaxShootRate))
        message = "Please enter a number between 1 and 30.";
    return message.IsEmpty();
}

void AUTO_SCHEDULE_SETTINGS::Load(const CWinAppEx& app)
{
    depth = std::clamp(app.GetSettingInt("AutoSchedDepth", SHALLOW), 0, DepthCount - 1);
    bias = std::clamp(app.GetSettingInt("AutoSchedOrder", 1), 0, int(MaxSlider));
    balance = std::clamp(app.GetSettingInt("AutoSchedLoc", 8), 0, int(MaxSlider));
    // A stored 70 becomes 7.0; 345 becomes 34.5 and is held at 30.
    shootRate = std::clamp(app.GetSettingInt("ShootRate", 70) / 10.0, kMinShootRate, kMaxShootRate);
}

void AUTO_SCHEDULE_SETTINGS::Save(CWinAppEx& app) const
{
    app.WriteSettingInt("AutoSchedDepth", depth);
    app.WriteSettingInt("AutoSchedOrder", bias);
    app.WriteSettingInt("AutoSchedLoc", balance);
    // Tenths, truncated; the nudge keeps 7.3 from becoming 72 through its binary form.
    app.WriteSettingInt("ShootRate", int(shootRate * 10.0 + 1e-9));
}
