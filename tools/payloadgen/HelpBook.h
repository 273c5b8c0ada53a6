// The program's help: the help book written in resources/help (HTML pages with the
// project, contents and index files) packed as the toolkit's HTML help reads it, a zip
// archive (".htb"). Topic ids map to pages in the project's [MAP] and [ALIAS] sections
// and in the contents' ID params, so a numbered help topic opens its page.
#pragma once

#include <string>
#include <vector>

// The archive of every file of the folder, the project file (.hhp) first, the others by
// name; empty when the folder cannot be read or holds no project file.
std::vector<unsigned char> BuildHelpBook(const std::string& folder);

// A zip archive whose members are stored uncompressed, with their CRC-32.
std::vector<unsigned char> StoredZip(const std::vector<std::pair<std::string, std::string>>& members);
