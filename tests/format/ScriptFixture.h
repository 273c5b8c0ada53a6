// A small script on the virtual printer for the pagination and printing tests: the
// paragraphs follow a sentinel, the format is prepared on the virtual printer, and
// pages can be exported as plain text.
#pragma once

#include "content/CParagraph.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/CTXTWriter.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <string>
#include <vector>

namespace pagetest {

struct ScriptFixture {
    CParagraph sentinel;
    std::vector<std::unique_ptr<CParagraph>> paras;
    TPrint print;
    CMeasureDC dc;

    // linesPerPage: the text area holds that many lines (0 keeps the format's count).
    // Lines are laid out without overhang past the right margins, so that a line holds
    // exactly the words whose end reaches no further than the margin.
    explicit ScriptFixture(int linesPerPage = 0, const DEVICE_CAPS& caps = VirtualPrinterCaps())
        : dc(caps), linesPerPage(linesPerPage)
    {
        sentinel.SetType(PT_SENTINEL);
    }
    int linesPerPage;

    CParagraph* Add(BYTE type, const char* text, BYTE flags = 0)
    {
        paras.push_back(std::make_unique<CParagraph>(text, type));
        CParagraph* p = paras.back().get();
        p->SetFlags(flags);
        p->InsertAfter(paras.size() == 1 ? &sentinel : paras[paras.size() - 2].get());
        return p;
    }
    CParagraph* Scene(const char* text, const char* number = nullptr)
    {
        CParagraph* p = Add(PT_SCENE, text);
        if (number) {
            p->AddSceneRecord();
            p->GetSceneRecord()->number = number;
        }
        return p;
    }
    void Dialogue(const char* cue, const char* text)
    {
        Add(PT_CUE, cue);
        Add(PT_DIALOGUE, text);
    }
    void Paginate()
    {
        print.SetScript(paras.empty() ? nullptr : paras.front().get());
        print.PrepareDevice(&dc);
        CPrintSetup& setup = print.GetSetup();
        if (linesPerPage)
            setup.m_linesPerPage = linesPerPage;
        setup.m_right[18] = 0;
        print.ScratchBuild(false);
    }
    // The exported text, with CR LF as "\n".
    std::string Export()
    {
        const std::string path = testenv::FreshHome() + "/script.txt";
        {
            CTXTWriter writer;
            if (!print.PrintToFile(writer, path.c_str()))
                return "<failed>";
            writer.Close();
        }
        const std::vector<unsigned char> bytes = testenv::ReadFile(path);
        std::string out;
        for (size_t i = 0; i < bytes.size(); i++)
            if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
                out += char(bytes[i]);
        return out;
    }
    std::string PageText(int n);
};

// The text page of page n (from 1) without style codes: its rows up to the last that is
// not blank, without trailing blanks, each ended by "\n".
inline std::string PageText(TPrint& print, int n)
{
    CPrintSetup& setup = print.GetSetup();
    setup.AllocateTextPage(setup.m_physicalHeight / setup.m_lineHeight + 1);
    print.PrintPaged(nullptr, n);
    std::vector<std::string> rows;
    for (int r = 0; r < setup.GetTextPageRows(); r++) {
        // As the plain-text writer does, the style codes are dropped.
        std::string row;
        for (char ch : std::string(setup.GetTextPageRow(r).GetString()))
            if (!((ch >= 1 && ch <= 6) || ch == 30))
                row += ch;
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    setup.FreeTextPage();
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    std::string out;
    for (const std::string& r : rows)
        out += r + "\n";
    return out;
}

inline std::string ScriptFixture::PageText(int n) { return pagetest::PageText(print, n); }

} // namespace pagetest
