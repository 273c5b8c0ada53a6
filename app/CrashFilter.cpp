/*
 * Turns a fatal signal into one line of text, records it and lets the signal end the process.
 * InstallFatalSignalFilter must run first; from then on OnFatalSignal has FatalSignalMessage word
 * the line, traces it ahead of saving the log, and raises the signal again.
 */
#include "app/CrashFilter.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

CString FatalSignalMessage(int signal, int code, const void* address, unsigned build)
{
    const char* name = nullptr;
    switch (signal) {
    case SIGSEGV: name = "EXCEPTION_ACCESS_VIOLATION"; break;
    // Only a misaligned address is told apart; every other bus error is named as a page error.
    case SIGBUS: name = code == BUS_ADRALN ? "EXCEPTION_DATATYPE_MISALIGNMENT" : "EXCEPTION_IN_PAGE_ERROR"; break;
    case SIGILL: name = code == ILL_PRVOPC || code == ILL_PRVREG ? "EXCEPTION_PRIV_INSTRUCTION"
                                                                 : "EXCEPTION_ILLEGAL_INSTRUCTION";
        break;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: name = "EXCEPTION_INT_DIVIDE_BY_ZERO"; break;
        case FPE_INTOVF: name = "EXCEPTION_INT_OVERFLOW"; break;
        case FPE_FLTDIV: name = "EXCEPTION_FLT_DIVIDE_BY_ZERO"; break;
        case FPE_FLTOVF: name = "EXCEPTION_FLT_OVERFLOW"; break;
        case FPE_FLTUND: name = "EXCEPTION_FLT_UNDERFLOW"; break;
        case FPE_FLTRES: name = "EXCEPTION_FLT_INEXACT_RESULT"; break;
        default: name = "EXCEPTION_FLT_INVALID_OPERATION"; break;
        }
        break;
    case SIGTRAP: name = "EXCEPTION_BREAKPOINT"; break;
    default: break;
    }
    // SIGABRT has no case above, so it is reported by number, as <UNKNOWN ERROR=6> where its value
    // is 6.
    CString text = name ? CString(name) : CString::Formatted("<UNKNOWN ERROR=%X>", unsigned(signal));
    // Only the low 32 bits of the address are printed: 0x7F0012345678 with build 12 gives
    // "0012:12345678".
    text.AppendFormat(" at %04u:%08X", build, unsigned(uintptr_t(address)));
    return text;
}

namespace {

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    // Once only: the handler is reset to the default as it runs (SA_RESETHAND).
    const CWinAppEx* app = GetWinAppEx();
    const unsigned build = app ? app->GetVersionWord(3) : 0;
    const CString message = FatalSignalMessage(signal, info ? info->si_code : 0, info ? info->si_addr : nullptr, build);
    TraceStep(message);
    std::fprintf(stderr, "%s\n", message.GetString());
    SaveCrashLog(1);
    SetGlobalAtom(MainProgramAtom, FALSE);
    // The signal is blocked while its handler runs, so this one waits until the return and then
    // meets the default action.
    raise(signal);
}

} // namespace

void InstallFatalSignalFilter()
{
    // Static because the system keeps using this memory after the function returns.
    static char altStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        sigaction(s, &action, nullptr);
}
