// HintRecorder: a view that records the hints its document sends.
#pragma once

#include "platform/base/CDocument.h"

#include <vector>

namespace testsupport {

// Keeps each hint's code, sender and object, in the order they came. Add it to the
// document with AddView and remove it before it goes.
struct HintRecorder : CView {
    void OnUpdate(const void* sender, LPARAM hint, void* object) override
    {
        hints.push_back(int(hint));
        senders.push_back(sender);
        objects.push_back(object);
    }
    void Clear()
    {
        hints.clear();
        senders.clear();
        objects.clear();
    }

    std::vector<int> hints;
    std::vector<const void*> senders;
    std::vector<void*> objects;
};

} // namespace testsupport
