// ICategoryCombo: the category choice list of the resource dialogs as the document fills
// it: items appended in order, each with its category code as the item's data.
#pragma once

class ICategoryCombo {
public:
    virtual ~ICategoryCombo() = default;
    // Appends the item; answers its index.
    virtual int AddItem(const char* text, int code) = 0;
};
