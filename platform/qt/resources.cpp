/*
 * Looks up the program's built-in resources by id, each finder scanning one list from
 * AfxProgramResources in order; an absent id gives null.
 */
#include "platform/resources.h"

namespace {

// This is a linear scan where the first match wins, so a later entry with a duplicate id is never
// returned.
template<typename T, typename Id>
const T* FindById(const std::vector<T>& items, Id id)
{
    for (const T& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

const DialogTemplate* platform::FindDialogTemplate(UINT id) { return FindById(AfxProgramResources().dialogs, id); }

const MenuTemplate* platform::FindMenu(UINT id) { return FindById(AfxProgramResources().menus, id); }

const IconTemplate* platform::FindIcon(UINT id) { return FindById(AfxProgramResources().icons, id); }

const char* platform::FindString(UINT id)
{
    const StringEntry* entry = FindById(AfxProgramResources().strings, id);
    // A missing string gives null, not an empty text.
    return entry ? entry->text : nullptr;
}

const VersionInfo* platform::FindVersionInfo() { return &AfxProgramResources().version; }

const char* platform::DesktopId() { return AfxProgramResources().desktopId; }
