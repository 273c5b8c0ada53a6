/*
 * Writes and reads a format as a tagged archive, on an open archive or by path. The path functions
 * only open the file and hand over to the archive ones. Loading works on a local CPrintSetup and
 * touches the caller's only after the tag, the payload and the font ranges have passed.
 */
#include "format/FormatFile.h"

#include "common/ArchiveHelpers.h"
#include "format/CPrintSetup.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

const char* const NotFormatFileMessage = "The file you selected is not a format file.";

namespace {

const char* const kTag = "TaviSetup2";
const char* const kOldTag = "TaviSetup";
constexpr UINT kOldSchema = 2;

// The ranges the format sheet keeps the font to: a file with a size or spacing it would
// never let a user enter is not a format written by the program.
bool HasSheetRanges(const CPrintSetup& s)
{
    // The spacing limits scale with the size: at 12 points, 120 to 480 twips pass.
    return s.m_pointSize >= MinPointSize && s.m_pointSize <= MaxPointSize &&
           s.m_lineSpacing >= MinSpacingPerPoint * s.m_pointSize &&
           s.m_lineSpacing <= MaxSpacingPerPoint * s.m_pointSize;
}

} // namespace

void StoreFormatFile(CArchive& ar, CPrintSetup& setup)
{
    WriteFileTag(ar, kTag, FormatFileSchema);
    setup.Serialize(ar, 1);
}

FormatFileResult LoadFormatFile(CArchive& ar, CPrintSetup& setup, CString* damage)
{
    CPrintSetup loaded;
    // Starting from the live values leaves in place whatever Serialize does not set.
    static_cast<PRINT_FORMAT&>(loaded) = setup;
    try {
        if (!ReadFileTag(ar, kTag, kOldTag, kOldSchema))
            return FORMAT_FILE_NOT_FORMAT;
        loaded.Serialize(ar, 1);
        // Must stay inside the try: the exception raised here takes the same way out as a payload
        // cut short.
        if (!HasSheetRanges(loaded))
            ar.ThrowDamage(CArchiveException::badSchema, "CPrintSetup");
    } catch (const CArchiveException& e) {
        if (damage)
            *damage = e.GetErrorMessage();
        return FORMAT_FILE_DAMAGED;
    }
    static_cast<PRINT_FORMAT&>(setup) = loaded;
    // The metrics belong to the format just replaced, so they must be prepared again.
    setup.m_metricsValid = 0;
    return FORMAT_FILE_OK;
}

void SaveFormatFile(const CString& path, CPrintSetup& setup)
{
    StoreFileAtomically(path, [&](CArchive& ar) { StoreFormatFile(ar, setup); });
}

FormatFileResult ReadFormatFile(const CString& path, CPrintSetup& setup, CString* damage)
{
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    return LoadFormatFile(ar, setup, damage);
}

CString FormatFileName(const CString& path)
{
    CString name = path.Mid(path.ReverseFind('/') + 1);
    const int dot = name.ReverseFind('.');
    // "Draft.stp" has its dot at 5 = 9 - 4 and becomes "Draft"; "Draft.html" keeps its ending.
    if (dot >= 0 && dot == name.GetLength() - 4)
        name = name.Left(dot);
    return name;
}
