// Saving and loading a script format as a ".stp" file from the windows (the preview's
// buttons and the format sheet's): the file dialog offers the document's format name,
// a refusal shows the system's message, and a file saved or loaded becomes the name the
// document remembers.
#pragma once

class CPrintSetup;
class CTaviDoc;

// "Save Format": asks for the file and writes the format to it; false when cancelled or
// the file could not be written (said).
bool SaveFormatCommand(CTaviDoc& doc, CPrintSetup& format);
// "Load Format": asks for the file and reads it over the format; false when cancelled or
// refused ("The file you selected is not a format file.", a damaged or unreadable file),
// the format then unchanged.
bool LoadFormatCommand(CTaviDoc& doc, CPrintSetup& format);
