/*
 * Reads and writes a breakdown grid behind a file tag: on an archive, on a path, and with message
 * boxes for the user. The tag comes first because it decides whether the rest is a grid and under
 * which schema it is read. A wrong tag or damaged content becomes a GridFileResult, while a file
 * that cannot be opened raises CFileException, which OpenGridFile turns into a message.
 */
#include "production/BreakdownGridFile.h"

#include "common/ArchiveHelpers.h"
#include "common/FileChecks.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Exceptions.h"
#include "production/CBreakdownGrid.h"

const char* const NotGridFileMessage = "The file you selected is not a breakdown grid file.";

namespace {

const char* const kTag = "TaviGrid2";
const char* const kOldTag = "TaviGrid";
constexpr UINT kOldSchema = 2;

} // namespace

void StoreGridFile(CArchive& ar, CBreakdownGrid& grid)
{
    WriteFileTag(ar, kTag, GridFileSchema);
    grid.Serialize(ar);
}

GridFileResult LoadGridFile(CArchive& ar, CBreakdownGrid& grid, CString* damage)
{
    try {
        // Inside the try, so an archive exception while reading the tag also counts as damage.
        if (!ReadFileTag(ar, kTag, kOldTag, kOldSchema))
            return GRID_FILE_NOT_GRID;
        grid.Serialize(ar); // reads into a copy of its own
    } catch (const CArchiveException& e) {
        if (damage)
            *damage = e.GetErrorMessage();
        return GRID_FILE_DAMAGED;
    }
    return GRID_FILE_OK;
}

void SaveGridFile(const CString& path, CBreakdownGrid& grid)
{
    StoreFileAtomically(path, [&](CArchive& ar) { StoreGridFile(ar, grid); });
}

GridFileResult ReadGridFile(const CString& path, CBreakdownGrid& grid, CString* damage)
{
    CFile file(path, CFile::modeRead);
    // Declared after the file, so it is destroyed first, while the file it reads from still
    // exists.
    CArchive ar(&file, CArchive::load);
    return LoadGridFile(ar, grid, damage);
}

bool OpenGridFile(const CString& path, CBreakdownGrid& grid)
{
    CString damage;
    GridFileResult result;
    try {
        result = ReadGridFile(path, grid, &damage);
    } catch (const CFileException& e) {
        AfxMessageBox(FileFailureMessage(true, path, e), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (result == GRID_FILE_NOT_GRID)
        AfxMessageBox(NotGridFileMessage, MB_OK | MB_ICONWARNING);
    else if (result == GRID_FILE_DAMAGED)
        AfxMessageBox(damage, MB_OK | MB_ICONEXCLAMATION);
    return result == GRID_FILE_OK;
}
