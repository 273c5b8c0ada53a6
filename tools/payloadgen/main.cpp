// tavi_payloadgen: the installer's data files that are made from the model at build time.
//   tavi_payloadgen OUTDIR HELPDIR
// writes into OUTDIR the preset script formats (".stp", through the format file code),
// the sample scripts (".scp", through the document's save) and the sample budgets
// (".bgt", through the budget file code), the colour schemes (".scm", through the scheme
// file code) and the help book (tavistrel.htb, from the pages in HELPDIR). Any failure
// fails the build.
#include "app/ColorScheme.h"
#include "budget/CBudget.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/CPrintSetup.h"
#include "format/FormatFile.h"
#include "platform/base/Exceptions.h"
#include "production/CUnit.h"
#include "tools/payloadgen/HelpBook.h"
#include "tools/payloadgen/PresetFormats.h"
#include "tools/payloadgen/SampleScripts.h"

#include <cstdio>
#include <string>

namespace {

bool WriteFormats(const std::string& folder)
{
    for (const PRESET_FORMAT& preset : PresetFormats()) {
        CPrintSetup setup;
        MakePresetFormat(preset, setup);
        SaveFormatFile((folder + "/" + preset.file).c_str(), setup);
    }
    return true;
}

bool WriteScripts(const std::string& folder)
{
    for (const SAMPLE_SCRIPT& sample : SampleScripts()) {
        CTaviDoc doc;
        if (!doc.OnNewDocument() || !BuildSampleScript(doc, sample))
            return false;
        const std::string path = folder + "/" + sample.file;
        if (!doc.OnSaveDocument(path.c_str())) {
            std::fprintf(stderr, "tavi_payloadgen: cannot save %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

bool WriteBudgets(const std::string& folder)
{
    // The default budget of a first unit is the whole feature-film chart; a further unit
    // starts with the production groups only, the small shoot's budget.
    CTaviDoc doc;
    if (!doc.OnNewDocument() || doc.GetUnitCount() < 2)
        return false;
    doc.EnsureDefaultBudgets();
    doc.SaveBudgetFile((folder + "/Default.bgt").c_str(), *doc.GetUnit(0)->GetBudget());
    doc.SaveBudgetFile((folder + "/Low Budget Digital.bgt").c_str(), *doc.GetUnit(1)->GetBudget());
    return true;
}

bool WriteSchemes(const std::string& folder)
{
    for (const COLOR_SCHEME& scheme : BuiltInSchemes())
        if (!WriteSchemeFile((folder + "/" + scheme.file).c_str(), scheme.colors)) {
            std::fprintf(stderr, "tavi_payloadgen: cannot write %s\n", scheme.file);
            return false;
        }
    return true;
}

bool WriteHelp(const std::string& folder, const std::string& pages)
{
    const std::vector<unsigned char> book = BuildHelpBook(pages);
    if (book.empty()) {
        std::fprintf(stderr, "tavi_payloadgen: no help book in %s\n", pages.c_str());
        return false;
    }
    const std::string path = folder + "/tavistrel.htb";
    FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(book.data(), 1, book.size(), f) == book.size();
    if (f && std::fclose(f) != 0)
        return false;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavi_payloadgen OUTDIR HELPDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        if (WriteFormats(folder) && WriteScripts(folder) && WriteBudgets(folder) && WriteSchemes(folder) &&
            WriteHelp(folder, argv[2]))
            return 0;
    } catch (const CException& e) {
        std::fprintf(stderr, "tavi_payloadgen: %s\n", e.GetErrorMessage().GetString());
    }
    return 1;
}
