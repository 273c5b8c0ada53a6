// tavi_dictgen: builds the shipped spelling and thesaurus data from Debian's word lists at
// build time. The output depends only on the input files, byte for byte.
#pragma once

#include <string>
#include <vector>

int MakeMainDictionary(const char* wordList, const char* outPath);
// thes.bin, bucket.bin and hash.bin in outFolder from a MyThes data file, our list of
// irregular forms and the spelling word list (which sets are kept).
int MakeThesaurus(const char* mythesData, const char* irregularForms, const char* wordList, const char* outFolder);

// Writes the bytes to a temporary file beside the path and renames it over the path.
bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);
