/*
 * Maps category numbers to their default names and decides whether a category falls under a query
 * code, which is either one category or a group of them.
 */
#include "production/ResourceCategories.h"

namespace {

// The category number is the index, so the order must follow the CAT_ values.
const char* const kNames[CAT_PREDEFINED] = {
    "Props",           "Set Dressing",        "Stunts",           "Vehicles",        "Animals",
    "Wardrobe",        "Hair",                "Makeup",           "Special Equipment", "Music",
    "Sound Effects",   "Optical Effects",     "Mechanical Effects", "Stand-Ins",     "Extras (Atmos)",
    "Extras (Silent Bit)", "Extras (Special)", "Location",        "Set",             "Cast",
};

} // namespace

const char* GetPredefinedCategoryName(int category)
{
    return category >= 0 && category < CAT_PREDEFINED ? kNames[category] : "";
}

CStringArray GetDefaultCategoryNames()
{
    CStringArray names;
    names.SetSize(CAT_MAX);
    for (int c = 0; c < CAT_PREDEFINED; ++c)
        names[c] = kNames[c];
    return names;
}

bool IsCategoryInCode(int category, int code)
{
    switch (code) {
    case CAT_GROUP_NONE: return false;
    case CAT_GROUP_LOCATIONS_SETS: return category == CAT_LOCATION || category == CAT_SET;
    case CAT_GROUP_EXTRAS: return category >= CAT_EXTRAS_ATMOS && category <= CAT_EXTRAS_SPECIAL;
    case CAT_GROUP_WARDROBE_HAIR_MAKEUP: return category >= CAT_WARDROBE && category <= CAT_MAKEUP;
    // A user category such as 25 belongs here too, since just three are excluded.
    case CAT_GROUP_ALL_BUT_LOCATIONS_SETS_CAST:
        return category != CAT_LOCATION && category != CAT_SET && category != CAT_CAST;
    // Group codes start at 128, above the categories, so a plain code cannot be taken for a group.
    default: return code == category;
    }
}
