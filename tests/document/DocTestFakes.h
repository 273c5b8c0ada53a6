// Recording fakes of the windows the document talks to.
#pragma once

#include "document/CTaviDoc.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A hint as the fakes log it: the receiver's name and the code.
inline std::string Hint(const std::string& receiver, int code) { return receiver + ":" + std::to_string(code); }

// Writes "name:code" for each update. Several views can share one log, so a test can check the
// order in which they were told as well as the codes. The log is held by reference and must
// outlive the view.
struct FakeView : CView {
    FakeView(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void OnUpdate(const void*, LPARAM hint, void*) override { log.push_back(Hint(name, int(hint))); }
    Log& log;
    std::string name;
};

struct FakeSheet : IResourceSheet {
    FakeSheet(Log& log, int kind) : log(log), kind(kind) {}
    int GetKind() const override { return kind; }
    void OnDocumentHint(const void*, int code, void*) override { log.push_back(Hint("sheet", code)); }
    // The line is logged first because the object is gone after the delete. A sheet must therefore
    // come from new, as in CreateResourceSheet, and its pointer is dead after this call.
    void DestroyDocWindow() override
    {
        log.push_back("sheet closed " + std::to_string(kind));
        delete this;
    }
    Log& log;
    int kind;
};

// Logs only hints: neither its creation by the frame nor its destruction leaves a line, unlike a
// sheet's.
struct FakeBudget : IBudgetWindow {
    explicit FakeBudget(Log& log) : log(log) {}
    void OnBudgetHint(int code, void*) override { log.push_back(Hint("budget", code)); }
    void DestroyDocWindow() override { delete this; }
    Log& log;
};

struct FakeFrame : IDocFrame {
    explicit FakeFrame(Log& log) : log(log) {}
    bool IsClosing() const override { return closing; }
    void DropDocumentState() override { log.push_back("frame drops"); }
    void EnableOverwritePane(bool on) override { log.push_back(on ? "OVR on" : "OVR off"); }
    IResourceSheet* CreateResourceSheet(CTaviDoc*, int kind) override
    {
        log.push_back("sheet opened " + std::to_string(kind));
        return new FakeSheet(log, kind);
    }
    IBudgetWindow* CreateBudgetWindow(CTaviDoc*) override { return new FakeBudget(log); }
    void ShowSceneInPane(const CParagraph*) override { log.push_back("scene pane"); }
    void BuildPalette() override { log.push_back("palette"); }
    void ActivateScriptView() override { log.push_back("script view active"); }
    Log& log;
    // Set by a test to make IsClosing report a frame that is going away.
    bool closing = false;
};

} // namespace
