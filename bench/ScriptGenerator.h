// A seeded generator of realistic scripts for the benchmarks: scene headers, action of one
// to five lines, cues with dialogue and parentheticals, some dual dialogue and transitions,
// until the script fills about the asked number of pages. The same seed gives the same
// script.
#pragma once

class CTaviDoc;

struct GENERATED_SCRIPT {
    int paragraphs = 0;
    int scenes = 0;
    int estimatedLines = 0;
};

// Replaces the document's script (DeleteContents first) by a generated one.
GENERATED_SCRIPT GenerateScript(CTaviDoc& doc, int pages, unsigned seed);

// Gives every heading of the script its outline detail, as the editor does when a heading
// is typed (the generated scripts have none), so the integrity check passes.
void AddHeadingDetails(CTaviDoc& doc);
