// The document's commands of the story dialogs: Aliases... (F4) and Bookmark
// Collections..., each a modal dialog over the main frame, from any view.
#pragma once

#include <functional>

class CCmdTarget;
class CTaviDoc;
class CWinAppEx;
class wxWindow;

void BindStoryCommands(CCmdTarget& target, CTaviDoc& doc, CWinAppEx& app, std::function<wxWindow*()> parent);
