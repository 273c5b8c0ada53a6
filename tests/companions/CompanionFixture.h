// What the installer and uninstaller tests share: a small payload of stand-in files and
// a recording installer dialog.
#pragma once

#include "companions/installer/CTaviInstallApp.h"
#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace testsupport {

inline BYTES TextBytes(const std::string& text) { return BYTES(text.begin(), text.end()); }

inline PAYLOAD_PART Part(WORD id, const std::string& text)
{
    const PAYLOAD_ENTRY* entry = FindPayloadEntry(id);
    BYTES bytes = TextBytes(text);
    if (entry->storage == PAYLOAD_COMPRESSED)
        bytes = SzddCompress(bytes.data(), bytes.size());
    return PAYLOAD_PART{id, entry->storage, bytes};
}

// A payload whose program says `version`: the program, its version, the licence, both
// companions, a preset, a scheme, a sample script and a sample budget.
inline BYTES StandInPayload(const std::string& version)
{
    return BuildPayload({Part(RES_PROGRAM, "#!/bin/sh\n# TAVISTREL2 " + version + "\nexit 0\n"),
                         Part(RES_PROGRAM_VERSION, version + "\n"), Part(RES_LICENSE, "{\\rtf1 licence}"),
                         Part(RES_REPORTER, "#!/bin/sh\nexit 0\n"), Part(RES_UNINSTALLER, "#!/bin/sh\nexit 0\n"),
                         Part(165, "preset"), Part(154, std::string(64, '\0')), Part(149, "sample script"),
                         Part(152, "sample budget"), Part(RES_ICON, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>")});
}

class RecordingInstallUi : public IInstallerUi {
public:
    // Answers `confirm` the first time and "Cancel" when the dialog comes back.
    bool ConfirmInstall(CTaviInstallApp&, bool update) override
    {
        confirms.push_back(update);
        return confirms.size() == 1 && confirm;
    }
    bool ShowSuccess(const CString& text) override
    {
        successes.push_back(text.Str());
        return false;
    }
    bool confirm = true;
    std::vector<bool> confirms;
    std::vector<std::string> successes;
};

// Installs the payload under `prefix`, as the installer started with `args`; its status.
inline int RunInstaller(const BYTES& block, RecordingInstallUi& ui, std::vector<std::string> args)
{
    CPayload payload;
    if (!payload.Parse(block.data(), block.size()))
        return -1;
    CTaviInstallApp app(payload, ui);
    app.ParseCommandLine(args);
    return app.InitInstance();
}

inline bool FileExists(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

inline std::string ReadText(const std::string& path)
{
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace testsupport
