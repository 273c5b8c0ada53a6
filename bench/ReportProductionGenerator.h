// A seeded generator of whole productions for the report benchmarks and the page
// renderer: a generated script, its scene details and breakdown pages, cast, locations
// with sets, resources of the other categories, and the units' schedules (scenes split
// over the units, a few scenes a day), with revision tracking on so that scenes carry
// numbers. The same seed gives the same production.
#pragma once

class CTaviDoc;

struct REPORT_PRODUCTION_SPEC {
    int pages = 30;         // script pages
    int cast = 12;
    int locations = 4;      // each with setsPerLocation sets
    int setsPerLocation = 2;
    int otherResources = 20; // spread over the other predefined categories
    int scenesPerDay = 5;
    int units = 2;           // the first units share the scenes in order
};

struct GENERATED_REPORT_PRODUCTION {
    int scenes = 0;
    int days = 0; // shooting days of the first unit
};

// Replaces the document's contents.
GENERATED_REPORT_PRODUCTION GenerateReportProduction(CTaviDoc& doc, const REPORT_PRODUCTION_SPEC& spec, unsigned seed);
