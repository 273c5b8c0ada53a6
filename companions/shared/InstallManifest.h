// The uninstall manifest: every file, folder and desktop database an installation put in
// place, one record a line ("file <path>", "folder <path>", "mime <folder>", "apps
// <folder>", "fonts <folder>"), so the uninstaller removes exactly those. Updates add to
// the manifest of the installation they update.
#pragma once

#include "platform/base/CString.h"

#include <string>
#include <vector>

struct MANIFEST_RECORD {
    std::string kind; // file, folder, mime, apps, fonts
    std::string path; // a file system path (bytes as the OS has them)
    bool operator==(const MANIFEST_RECORD& o) const { return kind == o.kind && path == o.path; }
};

class CInstallManifest {
public:
    // Adds a record unless it is there already; a path with a line break is refused.
    bool Add(const std::string& kind, const std::string& path);
    const std::vector<MANIFEST_RECORD>& Records() const { return m_records; }

    // Reads a manifest; unknown or damaged lines are dropped. FALSE when it cannot be read.
    bool Load(const std::string& path);
    // Writes it atomically (a temporary file beside it, then a rename).
    bool Save(const std::string& path) const;

private:
    std::vector<MANIFEST_RECORD> m_records;
};

// Where the installation keeps its manifest: "Manifest" of section "Install".
void SetManifestPath(const CString& path);
CString GetManifestPath();
void DeleteManifestPath();
