// The preset script formats the installer puts in the data folder: each the factory
// format with its own changes (margins, spacing, play-style dialogue, description).
#pragma once

#include <vector>

class CPrintSetup;

struct PRESET_FORMAT {
    const char* file;        // as installed
    const char* description; // shown with the format
    void (*adjust)(CPrintSetup&);
};

const std::vector<PRESET_FORMAT>& PresetFormats();
// The factory format, the preset's changes and its description.
void MakePresetFormat(const PRESET_FORMAT& preset, CPrintSetup& setup);
