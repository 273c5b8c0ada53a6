// Script format files (".stp"): a tag, a schema word and the format's archive form.
//   0   BYTE 10, "TaviSetup2"   (files of the earlier kind: BYTE 9, "TaviSetup")
//   11  WORD schema, 5 when written (the earlier kind has none and is schema 2)
//   13  CPrintSetup::Serialize with the slug colour kept
// A load reads into a copy and takes it over only whole, so a wrong or damaged file
// leaves the live format as it was.
#pragma once

#include "platform/base/CString.h"

class CArchive;
class CPrintSetup;

enum FormatFileResult {
    FORMAT_FILE_OK = 0,
    FORMAT_FILE_NOT_FORMAT = 1, // the tag is not a format file's
    FORMAT_FILE_DAMAGED = 2,    // the payload is cut short or holds values no format can have
};

// Shown (warning icon) when the tag is not a format file's.
extern const char* const NotFormatFileMessage; // "The file you selected is not a format file."

enum { FormatFileSchema = 5 };

// The font ranges of a format the program writes (the format sheet keeps them): points,
// and the line spacing in twips per point of the size.
enum { MinPointSize = 4, MaxPointSize = 72, MinSpacingPerPoint = 10, MaxSpacingPerPoint = 40 };

// Writes the whole file form. Raises CArchiveException / CFileException.
void StoreFormatFile(CArchive& ar, CPrintSetup& setup);
// Reads the whole file form over the format; on any failure the format is unchanged. A
// payload whose point size or line spacing lies outside the ranges above is damaged.
// *damage (when given) receives the archive's message for a damaged payload.
FormatFileResult LoadFormatFile(CArchive& ar, CPrintSetup& setup, CString* damage = nullptr);

// The same on a file: saved atomically, so a failed save keeps the previous file.
// Raises CFileException when the file cannot be created or written (a read-only file is
// refused). A "Save As..." goes through SaveFileChecked with StoreFormatFile, which
// shows the system's message instead.
void SaveFormatFile(const CString& path, CPrintSetup& setup);
// Raises CFileException when the file cannot be opened.
FormatFileResult ReadFormatFile(const CString& path, CPrintSetup& setup, CString* damage = nullptr);

// The name a document remembers for the last format file: the file's title without
// its folder and without a four-character extension such as ".stp".
CString FormatFileName(const CString& path);
