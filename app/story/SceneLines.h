// SceneLines: the lines of a list of the script's scenes (app/story/ui CSceneListBox, the
// breakdown's copy-resources dialog): every scene detail of the outline, in order, whose
// heading has a breakdown page, labelled with its number in front.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CBreakdownPage;
class CTaviDoc;

struct SCENE_LINE {
    CString label;
    CBreakdownPage* page;
};

std::vector<SCENE_LINE> GetSceneLines(const CTaviDoc& doc);
