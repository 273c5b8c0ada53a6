// Script import as the writer runs it: any bytes, saved as a file whose name tells the
// reader (".rtf" for RTF, ".html" for what begins with markup, ".txt" otherwise, so that
// the seeds, real files of each kind, go to their own reader), imported by ImportFile with
// its conversion, bookmarks and closing check. The import must not crash, hang or grow
// without bound, and must leave a script that passes the integrity check: a damaged one
// would close the window and could never be saved.
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "reports/import/ScriptImporter.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* ExtensionFor(const uint8_t* data, size_t size)
{
    if (size >= 5 && std::memcmp(data, "{\\rtf", 5) == 0)
        return ".rtf";
    size_t i = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        i = 3;
    while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        i++;
    return i < size && data[i] == '<' ? ".html" : ".txt";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = fuzzfiles::MakeFolder("import");
    // The import's notices are answered as a writer would, without output.
    static const bool quiet = (SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; }), true);
    (void)quiet;
    const std::string path = folder + "/script" + ExtensionFor(data, size);
    fuzzfiles::Write(path, data, size);
    {
        CTaviDoc doc;
        ScriptImporter importer(&doc);
        importer.ImportFile(path.c_str(), ScriptImporter::FormatOfPath(path.c_str()));
        if (doc.CheckIntegrity(true))
            std::abort(); // the import made a script the check refuses
    }
    std::remove(path.c_str());
    return 0;
}
