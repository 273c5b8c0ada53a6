// Script import: any bytes, read as plain text, RTF or HTML (the first byte chooses), give
// a document without crashing, hanging or growing without bound.
#include "document/CTaviDoc.h"
#include "reports/import/ScriptImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const ScriptImporter::Format formats[] = {ScriptImporter::FormatText, ScriptImporter::FormatRtf,
                                                     ScriptImporter::FormatHtml};
    CTaviDoc doc;
    ScriptImporter importer(&doc);
    importer.ReadAllLines(data + 1, size - 1, formats[data[0] % 3]);
    importer.CleanLines();
    importer.Analyse();
    importer.CreateParagraphs();
    return 0;
}
