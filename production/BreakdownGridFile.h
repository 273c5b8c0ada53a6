// Breakdown grid files (".bdn"): a counted-string tag, then the grid's archive form.
//   "TaviGrid2"  then a WORD schema (5 when written) under which the grid is read
//   "TaviGrid"   the earlier kind: no schema word, read as schema 2 (no extension block)
// Any other tag is refused. A load reads into a copy and takes it over only whole.
#pragma once

#include "platform/base/CString.h"

class CArchive;
class CBreakdownGrid;

enum GridFileResult {
    GRID_FILE_OK = 0,
    GRID_FILE_NOT_GRID = 1, // the tag is not a breakdown grid file's
    GRID_FILE_DAMAGED = 2,  // the grid is cut short or holds sizes, spans or map entries no grid has
};

// Shown (warning icon) when the tag is not a grid file's.
extern const char* const NotGridFileMessage; // "The file you selected is not a breakdown grid file."

enum { GridFileSchema = 5 };

// Writes the tag "TaviGrid2", schema 5 and the grid. Raises CArchiveException.
void StoreGridFile(CArchive& ar, CBreakdownGrid& grid);
// On any failure the grid is unchanged; *damage receives the archive's message.
GridFileResult LoadGridFile(CArchive& ar, CBreakdownGrid& grid, CString* damage = nullptr);

// Saved atomically. Raises CFileException when the file cannot be created or written
// (a read-only file is refused). The editor's "Save As..." goes through SaveFileChecked
// with StoreGridFile, which shows the system's message instead.
void SaveGridFile(const CString& path, CBreakdownGrid& grid);
// Raises CFileException when the file cannot be opened.
GridFileResult ReadGridFile(const CString& path, CBreakdownGrid& grid, CString* damage = nullptr);

// Opens a grid file for the editor's "Open...": reads it over the grid and, on failure,
// shows the system's message (the not-a-grid warning, the archive's message for damage,
// or "Unable to open the file " with the name and the cause, FileFailureMessage).
// Answers whether it loaded.
bool OpenGridFile(const CString& path, CBreakdownGrid& grid);
