/*
 * Keeps a view's commands in a vector and finds them by id, with the update handler deciding at
 * call time whether Run may act.
 */
#include "common/ViewCommands.h"

void CViewCommands::Add(UINT id, std::function<void()> run, std::function<void(VIEW_CMD_UI&)> update)
{
    for (VIEW_COMMAND& c : m_commands)
        if (c.id == id) {
            // Replacing in place keeps each id unique, so the first match found by Run and Update
            // is the current one.
            c.run = std::move(run);
            c.update = std::move(update);
            return;
        }
    m_commands.push_back({id, std::move(run), std::move(update)});
}

bool CViewCommands::Run(UINT id) const
{
    for (const VIEW_COMMAND& c : m_commands)
        if (c.id == id) {
            VIEW_CMD_UI ui;
            if (c.update)
                c.update(ui);
            if (!ui.enabled)
                return false;
            c.run();
            return true;
        }
    return false;
}

bool CViewCommands::Update(UINT id, VIEW_CMD_UI& ui) const
{
    for (const VIEW_COMMAND& c : m_commands)
        if (c.id == id) {
            if (c.update)
                c.update(ui);
            return true;
        }
    return false;
}
