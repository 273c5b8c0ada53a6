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

// The generated script with what the upkeep makes of it, as if a writer had typed it: the
// default scene-header words, every heading's detail and breakdown page with its set and
// cast, the cue counts and the timing; the undo ring is empty.
void GenerateProducedScript(CTaviDoc& doc, int pages, unsigned seed);
