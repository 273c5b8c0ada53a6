// The program's help: a help book of HTML pages with its contents, index and topic map,
// packed as the toolkit's HTML help reads it (a zip archive of the pages and the
// project, contents and index files, ".htb"). Topic ids map to pages in the project's
// [MAP] and [ALIAS] sections, so a numbered help topic opens its page.
#pragma once

#include <string>
#include <vector>

struct HELP_PAGE {
    const char* file;
    const char* title;
    int topic; // the help topic id, 0 for none
    const char* body; // HTML inside <body>
};

const std::vector<HELP_PAGE>& HelpPages();
// The archive's bytes.
std::vector<unsigned char> BuildHelpBook();

// A zip archive whose members are stored uncompressed, with their CRC-32.
std::vector<unsigned char> StoredZip(const std::vector<std::pair<std::string, std::string>>& members);
