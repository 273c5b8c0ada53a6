// Row makers the options pages share: a check box, a number, a text and a static line
// bound to a member of the settings object.
#pragma once

#include "app/ui/CFormBuilder.h"

namespace optrows {

template <class T>
FORM_ROW Check(int id, const char* text, T& field, const char* group = "")
{
    return {.id = id, .kind = FK_CHECK, .label = text, .bind = FormBind(field), .group = group};
}

inline FORM_ROW Text(int id, const char* label, FORM_BIND bind, const char* group = "", unsigned flags = 0,
                     int width = 0)
{
    return {.id = id, .kind = FK_EDIT, .label = label, .bind = std::move(bind), .group = group, .flags = flags,
            .width = width};
}

inline FORM_ROW Number(int id, const char* label, FORM_BIND bind, FORM_RANGE range, const char* group = "",
                       unsigned flags = 0, int width = 60)
{
    return {.id = id, .kind = FK_EDIT, .label = label, .bind = std::move(bind), .range = range, .group = group,
            .flags = flags | FF_FIXED, .width = width};
}

inline FORM_ROW Static(const char* text, const char* group = "", unsigned flags = 0, int id = -1)
{
    return {.id = id, .kind = FK_STATIC, .label = text, .group = group, .flags = flags};
}

inline FORM_ROW Button(int id, const char* text, std::function<void()> action, const char* group = "",
                       unsigned flags = 0)
{
    return {.id = id, .kind = FK_BUTTON, .label = text, .group = group, .flags = flags, .action = std::move(action)};
}

// A button as narrow as its text ("..." beside a box).
FORM_ROW SmallButton(int id, const char* text, std::function<void()> action, const char* group = "",
                     unsigned flags = FF_SAME_ROW);

// A long static text broken into lines of the width (DIPs), after the form is built.
void WrapNote(CFormBuilder& form, int id, int width);

// A one-character text bound to a character of the settings object; an emptied box keeps
// the character it had.
FORM_BIND BindLetter(char& field);

} // namespace optrows
