/*
 * Answers the installer's questions from command-line switches: a single consent or refusal, then
 * the success text and whether to start the program.
 */
#include "companions/installer/CConsoleInstallUi.h"

#include <cstdio>

bool CConsoleInstallUi::ConfirmInstall(CTaviInstallApp& app, bool update)
{
    // Asked once: a cancelled running-program prompt ends the console install.
    if (m_asked)
        return false;
    m_asked = true;
    // An update needs no licence switch, since a copy is already installed.
    if (update || acceptLicense)
        return true;
    std::fprintf(stderr, "This program will install Tavistrel Zelk to %s. Please read and accept the license "
                         "agreement: run it again with --accept-license.\n", app.prefix.c_str());
    return false;
}

bool CConsoleInstallUi::ShowSuccess(const CString& text)
{
    std::printf("%s\n", text.GetString());
    // True asks the installer to start the program.
    return run;
}

bool HasConsoleInstallSwitch(const std::vector<std::string>& args)
{
    for (const std::string& a : args)
        if (a == "--accept-license" || a == "--run")
            return true;
    return false;
}
