// A seeded generator of realistic productions for the scheduler's tests and benchmarks:
// a script of scenes (a heading, action and dialogue of varied length) at sets grouped
// under locations of every locale, cast and other resources on every scene's breakdown
// page, availability windows for some of them, weekends and a few holidays off. Every
// scene is scheduled in script order in the document's first unit, which starts on a
// Monday. The same seed gives the same production.
#pragma once

#include <cstdint>

class CTaviDoc;
class CUnit;

struct PRODUCTION_SPEC {
    int scenes = 60;
    int resources = 20; // cast and other resources besides the locations and sets
    uint32_t seed = 1;
};

struct GENERATED_PRODUCTION {
    CUnit* unit = nullptr;
    int locations = 0;
    int sets = 0;
    int cast = 0;
    int windows = 0; // resources with availability windows
};

// Replaces the document's contents by the production; the script's timing is computed.
GENERATED_PRODUCTION GenerateProduction(CTaviDoc& doc, const PRODUCTION_SPEC& spec);
