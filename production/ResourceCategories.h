// Resource categories: 0-19 predefined, 20-127 the user's own; the group codes 129-132
// stand for several categories at once in queries, 128 matches nothing.
#pragma once

#include "platform/base/Collections.h"

enum : int {
    CAT_PROPS = 0,
    CAT_SET_DRESSING = 1,
    CAT_STUNTS = 2,
    CAT_VEHICLES = 3,
    CAT_ANIMALS = 4,
    CAT_WARDROBE = 5,
    CAT_HAIR = 6,
    CAT_MAKEUP = 7,
    CAT_SPECIAL_EQUIPMENT = 8,
    CAT_MUSIC = 9,
    CAT_SOUND_EFFECTS = 10,
    CAT_OPTICAL_EFFECTS = 11,
    CAT_MECHANICAL_EFFECTS = 12,
    CAT_STAND_INS = 13,
    CAT_EXTRAS_ATMOS = 14,
    CAT_EXTRAS_SILENT = 15,
    CAT_EXTRAS_SPECIAL = 16,
    CAT_LOCATION = 17,
    CAT_SET = 18,
    CAT_CAST = 19,
    CAT_PREDEFINED = 20,
    CAT_MAX = 128, // categories are 0..127

    CAT_GROUP_NONE = 128,
    CAT_GROUP_LOCATIONS_SETS = 129,
    CAT_GROUP_EXTRAS = 130,
    CAT_GROUP_WARDROBE_HAIR_MAKEUP = 131,
    CAT_GROUP_ALL_BUT_LOCATIONS_SETS_CAST = 132,
};

// The name of a predefined category ("Props" .. "Cast"); empty for any other.
const char* GetPredefinedCategoryName(int category);
// 128 names: the twenty predefined ones, then empty names.
CStringArray GetDefaultCategoryNames();
// True when the code is the category, or a group code whose set holds it.
bool IsCategoryInCode(int category, int code);
