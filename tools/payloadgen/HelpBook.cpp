#include "tools/payloadgen/HelpBook.h"

#include <cstdint>
#include <string>

namespace {

const std::vector<HELP_PAGE> kPages = {
    {"index.html", "Welcome to Tavistrel", 0,
     "<p>Tavistrel is a program for writing screenplays, stage plays and television scripts and for preparing "
     "them for production.</p><p>Start with <a href=\"writing.html\">Writing a script</a>, or open one of the "
     "sample scripts in your scripts folder.</p>"},
    {"writing.html", "Writing a script", 101,
     "<p>Type in the Script tab. Enter ends a paragraph and starts the one that usually follows it: a scene "
     "heading is followed by action, a character cue by dialogue. Tab changes the type of the paragraph you are "
     "in; Backspace at the start of an empty paragraph takes you back.</p><p>Character names, scene headings and "
     "transitions are completed as you type.</p>"},
    {"formats.html", "Script formats", 112,
     "<p>A script format decides how each kind of paragraph looks on paper: margins, spacing, capitals and page "
     "breaks. Formats are kept as files with the extension .stp; the program comes with formats for features, "
     "stage plays and television. Choose one under Format, or change the margins and paragraph formats in the "
     "format sheet and save your own.</p>"},
    {"revisions.html", "Production revisions", 120,
     "<p>Once revision tracking is on, every change is marked with the current revision's mark and colour, scene "
     "numbers are locked, omitted scenes keep their place and inserted pages are numbered 12A, 12B and so "
     "on.</p>"},
    {"story.html", "Developing the story", 130,
     "<p>The outline, step and chronology views, the scene, character, location and thread explorers, the "
     "timeline and the relations graph show the structure of your story and let you change it.</p>"},
    {"breakdown.html", "Breakdown and scheduling", 140,
     "<p>Every scene is broken down into the cast, locations, sets and other resources it needs. The strip board "
     "orders the scenes into shooting days by hand or by the automatic scheduler; day-out-of-days shows when each "
     "resource works.</p>"},
    {"budget.html", "Budgets", 150,
     "<p>Each production unit has its own budget: a chart of accounts with detail lines, formulas over named "
     "tokens and payroll fringes. Budgets, account tables, tokens and fringes can be saved as files and loaded "
     "into other scripts.</p>"},
    {"reports.html", "Reports and export", 160,
     "<p>The Reports menu builds schedules, breakdown sheets, call sheets, day-out-of-days charts, cards and the "
     "budget. Reports and scripts are exported as PDF, RTF, HTML, text and spreadsheet workbooks.</p>"},
};

std::string Escape(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '&')
            out += "&amp;";
        else if (*p == '<')
            out += "&lt;";
        else if (*p == '>')
            out += "&gt;";
        else if (*p == '"')
            out += "&quot;";
        else
            out += *p;
    }
    return out;
}

std::string Page(const HELP_PAGE& page)
{
    return std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + Escape(page.title) +
           "</title></head>\n<body><h1>" + Escape(page.title) + "</h1>\n" + page.body + "\n</body></html>\n";
}

// A contents or index entry; the contents give topic pages their numeric id, which the
// help viewer opens a numbered topic by.
std::string SiteMapObject(const HELP_PAGE& page, bool withId)
{
    std::string item = std::string("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"") +
                       Escape(page.title) + "\"><param name=\"Local\" value=\"" + page.file + "\">";
    if (withId && page.topic)
        item += "<param name=\"ID\" value=\"" + std::to_string(page.topic) + "\">";
    return item + "</object>\n";
}

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(std::vector<unsigned char>& out, uint32_t v)
{
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

const std::vector<HELP_PAGE>& HelpPages() { return kPages; }

std::vector<unsigned char> StoredZip(const std::vector<std::pair<std::string, std::string>>& members)
{
    // A fixed date (1 January 2000) keeps the build reproducible.
    const uint32_t dosTime = 0, dosDate = (20u << 9) | (1u << 5) | 1u;
    std::vector<unsigned char> out, directory;
    for (const auto& [name, data] : members) {
        const uint32_t offset = uint32_t(out.size()), crc = Crc32(data), size = uint32_t(data.size());
        auto header = [&](std::vector<unsigned char>& to, bool central) {
            Put32(to, central ? 0x02014b50u : 0x04034b50u);
            if (central)
                Put16(to, 20); // made by
            Put16(to, 20);     // needed to extract
            Put16(to, 0);      // flags
            Put16(to, 0);      // stored
            Put16(to, dosTime);
            Put16(to, dosDate);
            Put32(to, crc);
            Put32(to, size);
            Put32(to, size);
            Put16(to, uint32_t(name.size()));
            Put16(to, 0); // extra
            if (central) {
                Put16(to, 0); // comment
                Put16(to, 0); // disk
                Put16(to, 0); // internal attributes
                Put32(to, 0); // external attributes
                Put32(to, offset);
            }
            to.insert(to.end(), name.begin(), name.end());
        };
        header(out, false);
        out.insert(out.end(), data.begin(), data.end());
        header(directory, true);
    }
    const uint32_t directoryOffset = uint32_t(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    Put32(out, 0x06054b50u);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(members.size()));
    Put16(out, uint32_t(members.size()));
    Put32(out, uint32_t(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

std::vector<unsigned char> BuildHelpBook()
{
    std::string project = "[OPTIONS]\nCompiled file=tavistrel.htb\nContents file=contents.hhc\nIndex file=index.hhk\n"
                          "Default topic=index.html\nTitle=Tavistrel Help\n\n[MAP]\n";
    std::string aliases = "\n[ALIAS]\n";
    std::string contents = "<html><body>\n<ul>\n", index = "<html><body>\n<ul>\n";
    std::vector<std::pair<std::string, std::string>> members;
    for (const HELP_PAGE& page : kPages) {
        members.emplace_back(page.file, Page(page));
        contents += SiteMapObject(page, true);
        index += SiteMapObject(page, false);
        if (page.topic) {
            const std::string id = "IDH_" + std::to_string(page.topic);
            project += "#define " + id + " " + std::to_string(page.topic) + "\n";
            aliases += id + "=" + page.file + "\n";
        }
    }
    contents += "</ul>\n</body></html>\n";
    index += "</ul>\n</body></html>\n";
    members.insert(members.begin(), {"tavistrel.hhp", project + aliases});
    members.emplace_back("contents.hhc", contents);
    members.emplace_back("index.hhk", index);
    return StoredZip(members);
}
