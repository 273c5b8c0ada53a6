/*
 * Keeps command and update bindings in one list per target and routes a command id through the
 * targets. Binding only appends; the lookup runs from the back of the list. The router asks its
 * route function for the targets and stops at the first one that has a matching handler, so the
 * order of the route decides who answers.
 */
#include "platform/ui/CCmdTarget.h"

void CCmdTarget::OnCommand(UINT id, std::function<void()> handler)
{
    m_entries.push_back({id, id, [h = std::move(handler)](UINT) { h(); }, nullptr});
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, Handler handler)
{
    m_entries.push_back({first, last, std::move(handler), nullptr});
}

void CCmdTarget::OnUpdate(UINT id, UpdateHandler handler) { m_entries.push_back({id, id, nullptr, std::move(handler)}); }

void CCmdTarget::OnUpdateRange(UINT first, UINT last, UpdateHandler handler)
{
    m_entries.push_back({first, last, nullptr, std::move(handler)});
}

// Command and update bindings are separate entries, so the flag makes the search pass over the
// other kind. With a range 10 to 20 bound first and 15 bound later, 15 finds the later entry and
// 14 still finds the range.
const CCmdTarget::Entry* CCmdTarget::Find(UINT id, bool update) const
{
    // A later binding of an id replaces an earlier one.
    for (auto e = m_entries.rbegin(); e != m_entries.rend(); ++e)
        if (id >= e->first && id <= e->last && (update ? bool(e->update) : bool(e->command)))
            return &*e;
    return nullptr;
}

bool CCmdTarget::HasCommand(UINT id) const { return Find(id, false) != nullptr; }

bool CCmdTarget::RunUpdate(CCmdUI& ui) const
{
    const Entry* e = Find(ui.m_nID, true);
    if (!e)
        return false;
    e->update(ui);
    return true;
}

bool CCmdTarget::RunCommand(UINT id) const
{
    const Entry* e = Find(id, false);
    if (!e)
        return false;
    e->command(id);
    return true;
}

CCmdUI CCommandRouter::Update(UINT id) const
{
    CCmdUI ui(id);
    std::vector<CCmdTarget*> targets = route ? route() : std::vector<CCmdTarget*>();
    // The first target with an update handler decides alone, even when another target holds the
    // command.
    for (CCmdTarget* t : targets)
        if (t && t->RunUpdate(ui)) {
            // An update handler cannot enable what no target carries out.
            if (ui.m_enabled)
                ui.m_enabled = IsHandled(id);
            return ui;
        }
    ui.m_enabled = IsHandled(id);
    return ui;
}

bool CCommandRouter::IsHandled(UINT id) const
{
    std::vector<CCmdTarget*> targets = route ? route() : std::vector<CCmdTarget*>();
    for (CCmdTarget* t : targets)
        if (t && t->HasCommand(id))
            return true;
    return false;
}

bool CCommandRouter::Execute(UINT id) const
{
    // The gate comes before the pre-step, so a refused command causes no side effects there.
    if (!Update(id).m_enabled)
        return false;
    if (preStep)
        preStep(id);
    // The targets are asked again: the pre-step may have changed the active view.
    std::vector<CCmdTarget*> targets = route ? route() : std::vector<CCmdTarget*>();
    for (CCmdTarget* t : targets)
        if (t && t->RunCommand(id))
            return true;
    return false;
}
