// The sample scripts the installer puts in the user's scripts folder: short scripts of
// our own, each in one of the preset formats, made as documents and saved by the
// document's own save.
#pragma once

#include <vector>

class CTaviDoc;

struct SAMPLE_SCRIPT {
    const char* file;   // as installed
    const char* format; // the preset format it is written in (PresetFormats' file)
    // One paragraph a line: a type letter, a space, the text. I fade in, S scene, A
    // action, C cue, D dialogue, T transition out, N act (new act), Q sequence.
    const char* text;
};

const std::vector<SAMPLE_SCRIPT>& SampleScripts();
// Fills a new document with the sample in its format; false when the result fails the
// document's integrity check.
bool BuildSampleScript(CTaviDoc& doc, const SAMPLE_SCRIPT& sample);
